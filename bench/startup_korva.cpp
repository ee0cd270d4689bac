// KORVA's start-up as the program does it, ending once the main window is on the screen.
#include "bench/first_expose.h"
#include "ui/application.h"
#include "ui/info.h"
#include "ui/main_window.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    korva::ui::Applicazione applicazione(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA"));
    korva::ui::Informazioni informazioni;
    const auto finestra = korva::ui::apriFinestraPrincipale(informazioni);
    const korva::bench::PrimoExpose fine(*finestra);
    return QApplication::exec();
}
