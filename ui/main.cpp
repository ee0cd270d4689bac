#include "ui/info.h"
#include "ui/main_window.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA"));
    QApplication::setApplicationVersion(QStringLiteral(KORVA_VERSIONE));
    korva::ui::Informazioni informazioni;
    const auto finestra = korva::ui::apriFinestraPrincipale(informazioni);
    return QApplication::exec();
}
