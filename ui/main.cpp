#include "ui/application.h"
#include "ui/info.h"
#include "ui/main_window.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    korva::ui::Applicazione applicazione(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA"));
    QApplication::setApplicationVersion(QStringLiteral(KORVA_VERSIONE));
    korva::ui::Informazioni informazioni;
    const auto finestra = korva::ui::apriFinestraPrincipale(informazioni);
    return QApplication::exec();
}
