#include "ui/style.h"

#include <QIcon>
#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>
#include <memory>

namespace korva::ui {
namespace {

// The menu bar's overflow button: the icon StileFusion makes when it is first drawn is Fusion's,
// in every size and both directions.
TEST(StileFusion, GivesTheOverflowButtonFusionsIcon) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const StileFusion stile;
    for (const Qt::LayoutDirection direzione : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direzione);
        QStyleOption opzione;
        opzione.direction = direzione;
        const QIcon atteso =
            fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &opzione);
        const QIcon icona =
            stile.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &opzione);
        ASSERT_FALSE(atteso.availableSizes().isEmpty());
        EXPECT_EQ(icona.availableSizes(), atteso.availableSizes());
        for (const QSize misura : atteso.availableSizes())
            EXPECT_EQ(icona.pixmap(misura).toImage(), atteso.pixmap(misura).toImage());
    }
}

} // namespace
} // namespace korva::ui
