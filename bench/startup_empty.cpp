// The yardstick for KORVA's start-up: the smallest Qt Widgets program, one empty window, ending
// once it is on the screen.
#include "bench/first_expose.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget finestra;
    finestra.show();
    const korva::bench::PrimoExpose fine(finestra);
    return QApplication::exec();
}
