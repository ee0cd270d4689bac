#include "ui/main_window.h"
#include "ui/startup.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA"));
    QApplication::setApplicationVersion(QStringLiteral(KORVA_VERSIONE));
    // The user's decimal separator, read once here: the window writes and reads every number
    // with it.
    const char separatore = QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
    korva::ui::FinestraPrincipale finestra(separatore);
    korva::ui::collegaInformazioni(finestra);
    finestra.show();
    return QApplication::exec();
}
