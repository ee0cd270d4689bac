#pragma once
// The About window `info`: the logo across its top and three blocks of centred credit text,
// fixed, taking no input. A top-level window with no parent, so it outlives the main window;
// closing it discards it.

#include <QPointer>
#include <QWidget>

namespace korva::ui {

class Info final : public QWidget {
    Q_OBJECT
public:
    Info();
};

// The "?" command and the one About window it keeps track of: while none is open, apri() creates
// one from its layout and shows it modeless, centred on the primary screen; while one is open, it
// brings it to the front and activates it. Returns the window now open.
class Informazioni {
public:
    Info* apri();

private:
    QPointer<Info> aperta_;
};

} // namespace korva::ui
