// Saves KORVA's main window as its first painted frame shows it, read back from the screen, as
// PNG: two grabs compare a change that is to keep the window pixel for pixel the same.
//     QT_QPA_PLATFORM=offscreen korva_bench_startup_grab FILE.png
#include "bench/first_expose.h"
#include "ui/application.h"
#include "ui/info.h"
#include "ui/main_window.h"
#include "ui/startup.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
    korva::ui::Applicazione applicazione(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: korva_bench_startup_grab FILE.png\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("KORVA"));
    korva::ui::Informazioni informazioni;
    const auto finestra = korva::ui::apriFinestraPrincipale(informazioni);
    bool salvato = false;
    const korva::bench::PrimoExpose fine(*finestra, [&] {
        salvato = finestra->screen()->grabWindow(finestra->winId()).save(argv[1], "png");
    });
    QApplication::exec();
    return salvato ? 0 : 1;
}
