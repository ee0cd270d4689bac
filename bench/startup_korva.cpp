// KORVA's start-up as the program does it, ending once the main window is on the screen.
#include "bench/first_expose.h"
#include "ui/main_window.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA"));
    const auto finestra = korva::ui::apriFinestraPrincipale();
    const korva::bench::PrimoExpose fine(*finestra);
    return QApplication::exec();
}
