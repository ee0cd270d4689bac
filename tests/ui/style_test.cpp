#include "ui/style.h"

#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

namespace korva::ui {
namespace {

// StileFusion's own group box frame against Fusion's, pixel for pixel: with a title (as in the
// main window), without, and with a check box.
TEST(StileFusion, DrawsGroupBoxesAsFusionDoes) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    StileFusion stile;
    const struct {
        const char* titolo;
        bool spunta;
    } casi[] = {{"Direzione del movimento", false}, {"", false}, {"Direzione", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.titolo);
        const auto disegna = [&](QStyle* s) {
            QGroupBox cornice(QString::fromUtf8(c.titolo));
            cornice.setCheckable(c.spunta);
            cornice.setStyle(s);
            cornice.resize(161, 49);
            return cornice.grab().toImage();
        };
        EXPECT_EQ(disegna(&stile), disegna(fusion.get()));
    }
}

// The menu bar's overflow button: the icon made when it is first drawn is Fusion's.
TEST(StileFusion, GivesTheOverflowButtonFusionsIcon) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const StileFusion stile;
    const QIcon atteso = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon icona = stile.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    ASSERT_FALSE(atteso.availableSizes().isEmpty());
    EXPECT_EQ(icona.availableSizes(), atteso.availableSizes());
    for (const QSize misura : atteso.availableSizes())
        EXPECT_EQ(icona.pixmap(misura).toImage(), atteso.pixmap(misura).toImage());
}

} // namespace
} // namespace korva::ui
