#pragma once
// The program's QApplication. The program takes no command-line arguments: Qt is given the
// program's name only, so none of Qt's own (-reverse, -style, -platform, ...) changes the window.
// Qt's own texts (a field's context menu, the buttons of the message boxes) are Italian, whatever
// the user's locale, from Qt's Italian translation in Qt's translations folder.

#include <QApplication>
#include <QTranslator>

namespace korva::ui {

class Applicazione {
public:
    // argv: the command line; only its first word, the program's name, reaches Qt.
    Applicazione(int argc, char** argv);

private:
    int argc_ = 1;
    char* argv_[2];
    QApplication qt_;
    QTranslator traduzione_;
};

} // namespace korva::ui
