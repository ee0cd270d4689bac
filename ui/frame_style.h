#pragma once
// The style of the frame Frame1: its caption stands on the frame's top edge, in the frame's
// colour, with the line broken behind it, as a Windows frame draws it; everything else is drawn
// by the application's style.

#include <QProxyStyle>

namespace korva::ui {

class StileCornice final : public QProxyStyle {
public:
    // Over a copy of the application's current style.
    StileCornice();

    QRect subControlRect(ComplexControl controllo, const QStyleOptionComplex* opzione,
                         SubControl parte, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl controllo, const QStyleOptionComplex* opzione,
                            QPainter* pittore, const QWidget* widget) const override;
};

} // namespace korva::ui
