// The smallest Qt Widgets program that shows text: one window holding one line of text, ending
// once it is on the screen. Between it and the empty window lies the cost of the first text.
#include "bench/first_expose.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel finestra(QStringLiteral("Scegli il Motore"));
    finestra.show();
    const korva::bench::PrimoExpose fine(finestra);
    return QApplication::exec();
}
