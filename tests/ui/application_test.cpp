// Start-up as korva's main() does it, with a command line full of Qt's own options, under the
// locale of the test's environment (English: CMake sets it).
#include "tests/ui/print.h"
#include "ui/application.h"
#include "ui/info.h"
#include "ui/main_window.h"
#include "ui/startup.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <gtest/gtest.h>

namespace korva::ui {
namespace {

TEST(Applicazione, QtSeesOnlyTheProgramsName) {
    EXPECT_EQ(QCoreApplication::arguments(), QStringList{"korva"});
    EXPECT_EQ(QGuiApplication::platformName(), qEnvironmentVariable("QT_QPA_PLATFORM"))
        << "-platform minimal";
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight) << "-reverse";
    EXPECT_NE(QApplication::style()->name().toLower(), "windows") << "-style windows";
    Informazioni informazioni;
    const auto finestra = apriFinestraPrincipale(informazioni);
    EXPECT_FALSE(finestra->isRightToLeft());
}

// A field's context menu, as the right mouse button opens it, reads Italian.
TEST(Applicazione, FieldsContextMenuIsItalianWhateverTheLocale) {
    ASSERT_NE(QLocale::system().language(), QLocale::Italian);
    Informazioni informazioni;
    const auto finestra = apriFinestraPrincipale(informazioni);
    auto* massa = finestra->findChild<QLineEdit*>(QStringLiteral("massa"));
    ASSERT_NE(massa, nullptr);
    const QPoint dentro(5, 5);
    QContextMenuEvent evento(QContextMenuEvent::Mouse, dentro, massa->mapToGlobal(dentro));
    QApplication::sendEvent(massa, &evento);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList voci;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            voci << a->text().section(u'\t', 0, 0).remove(u'&');
    menu->close();
    EXPECT_EQ(voci, QStringList({"Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Elimina",
                                 "Seleziona tutto"}));
}

} // namespace
} // namespace korva::ui

// What a user might type after the program's name: each would change the window if Qt saw it.
char programma[] = "korva", reverse[] = "-reverse", style[] = "-style", windows[] = "windows",
     platform[] = "-platform", minimal[] = "minimal";
char* rigaDiComando[] = {programma, reverse, style, windows, platform, minimal, nullptr};

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    korva::ui::Applicazione applicazione(std::size(rigaDiComando) - 1, rigaDiComando);
    return RUN_ALL_TESTS();
}
