#pragma once
// Qt's Fusion style, the desktop's style of the Qt front end on Linux, as it looks, without the
// picture it reads at start by file name for the menu bar: reading a picture by file name makes
// Qt load every image-format plugin to ask whether it reads the format.

#include <QProxyStyle>

namespace korva::ui {

class StileFusion final : public QProxyStyle {
public:
    StileFusion();

    // The menu bar's overflow button gets Fusion's own icon, made the first time it is drawn: in
    // a window of fixed size the button stays hidden.
    QIcon standardIcon(StandardPixmap quale, const QStyleOption* opzione = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes StileFusion the application's style where the application's style is Fusion.
void usaStileFusion();

} // namespace korva::ui
