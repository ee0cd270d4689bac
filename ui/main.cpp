#include "ui/main_window.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA"));
    QApplication::setApplicationVersion(QStringLiteral(KORVA_VERSIONE));
    const auto finestra = korva::ui::apriFinestraPrincipale();
    return QApplication::exec();
}
