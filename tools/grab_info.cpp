// Opens the About window as the "?" command does and saves what the screen shows of it as PNG:
//     xvfb-run -s "-screen 0 1280x1024x24" korva-grab-info docs/info.png
#include "ui/info.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: korva-grab-info FILE.png\n");
        return 2;
    }
    korva::ui::Informazioni informazioni;
    korva::ui::Info* info = informazioni.apri();
    int esito = 1;
    QTimer::singleShot(1000, &app, [&] {
        const QRect area = info->frameGeometry();
        const QPixmap schermo =
            info->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        esito = schermo.save(argv[1], "png") ? 0 : 1;
        app.quit();
    });
    app.exec();
    return esito;
}
