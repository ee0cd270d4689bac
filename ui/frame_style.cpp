#include "ui/frame_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace korva::ui {
namespace {

const QStyleOptionGroupBox* conDidascalia(QStyle::ComplexControl controllo,
                                          const QStyleOptionComplex* opzione) {
    if (controllo != QStyle::CC_GroupBox)
        return nullptr;
    return qstyleoption_cast<const QStyleOptionGroupBox*>(opzione);
}

} // namespace

StileCornice::StileCornice()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QRect StileCornice::subControlRect(ComplexControl controllo, const QStyleOptionComplex* opzione,
                                   SubControl parte, const QWidget* widget) const {
    const QStyleOptionGroupBox* cornice = conDidascalia(controllo, opzione);
    if (!cornice)
        return QProxyStyle::subControlRect(controllo, opzione, parte, widget);
    // The caption: one line at the top, half a line in from the left edge, with a little room
    // either side where the line is broken.
    const QFontMetrics& metrica = cornice->fontMetrics;
    const int margine = metrica.averageCharWidth() / 2;
    const QSize testo = metrica.size(Qt::TextShowMnemonic, cornice->text);
    const QRect didascalia(cornice->rect.left() + metrica.height() / 2, cornice->rect.top(),
                           testo.width() + 2 * margine, metrica.height());
    switch (parte) {
    case SC_GroupBoxLabel:
        return didascalia;
    case SC_GroupBoxFrame:
        return cornice->rect.adjusted(0, didascalia.height() / 2, 0, 0);
    default:
        return QProxyStyle::subControlRect(controllo, opzione, parte, widget);
    }
}

void StileCornice::drawComplexControl(ComplexControl controllo, const QStyleOptionComplex* opzione,
                                      QPainter* pittore, const QWidget* widget) const {
    const QStyleOptionGroupBox* cornice = conDidascalia(controllo, opzione);
    if (!cornice)
        return QProxyStyle::drawComplexControl(controllo, opzione, pittore, widget);
    const QRect didascalia = subControlRect(controllo, opzione, SC_GroupBoxLabel, widget);
    if (cornice->subControls & SC_GroupBoxFrame) {
        // The etched line of a Windows frame, broken where the caption stands.
        pittore->save();
        pittore->setClipRegion(QRegion(cornice->rect).subtracted(didascalia));
        qDrawShadeRect(pittore, subControlRect(controllo, opzione, SC_GroupBoxFrame, widget),
                       cornice->palette, true, 1, 0);
        pittore->restore();
    }
    if (cornice->subControls & SC_GroupBoxLabel) {
        const bool sottolinea = styleHint(SH_UnderlineShortcut, opzione, widget);
        drawItemText(pittore, didascalia,
                     Qt::AlignCenter | (sottolinea ? Qt::TextShowMnemonic : Qt::TextHideMnemonic),
                     cornice->palette, cornice->state & State_Enabled, cornice->text,
                     QPalette::WindowText);
    }
}

} // namespace korva::ui
