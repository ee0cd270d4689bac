#include "ui/messages.h"

#include <QMessageBox>

namespace korva::ui {
namespace {

void apriMessaggio(QWidget* genitore, QMessageBox::Icon icona, const QString& titolo,
                   const QString& testo) {
    QMessageBox box(icona, titolo, testo, QMessageBox::Ok, genitore);
    box.exec();
}

} // namespace

void MessaggiQt::informazione(const QString& titolo, const QString& testo) {
    apriMessaggio(genitore_, QMessageBox::NoIcon, titolo, testo);
}

void MessaggiQt::critico(const QString& titolo, const QString& testo) {
    apriMessaggio(genitore_, QMessageBox::Critical, titolo, testo);
}

} // namespace korva::ui
