// The floor of what KORVA's main window shows: one plain window with as many elements, each of
// the main window's text fields a line edit and every other element a label with its text, at
// their boxes, all in one face and without a menu bar. Ends once it is on the screen.
#include "bench/first_expose.h"
#include "report/locale.h"
#include "ui/main_window_layout.h"
#include "ui/twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

int main(int argc, char** argv) {
    using namespace korva::ui;
    QApplication app(argc, argv);
    QFont carattere(QStringLiteral("Liberation Sans"));
    carattere.setPointSizeF(7.8);
    QApplication::setFont(carattere);

    QWidget finestra;
    const char separatore = korva::separatoreDelLocale();
    // The boxes in the frame and on the tab are measured from their container's corner.
    QPoint cornice, scheda;
    for (const Elemento& e : elementi) {
        QRect box(e.twip.left, e.twip.top, e.twip.width, e.twip.height);
        if (e.tipo == Tipo::cornice)
            cornice = box.topLeft();
        else if (e.tipo == Tipo::scheda)
            scheda = box.topLeft();
        box.translate(e.dove == Dove::inCornice  ? cornice
                      : e.dove == Dove::inScheda ? scheda
                                                 : QPoint());
        const QString testo = QString::fromStdString(testoDi(e, separatore));
        QWidget* w = nullptr;
        if (e.tipo == Tipo::campo) {
            auto* casella = new QLineEdit(&finestra);
            casella->setText(testo);
            w = casella;
        } else {
            w = new QLabel(testo, &finestra);
        }
        w->setGeometry(pixel(box));
    }
    finestra.adjustSize();
    finestra.show();
    const korva::bench::PrimoExpose fine(finestra);
    return QApplication::exec();
}
