#include "ui/info.h"
#include "ui/main_window.h"
#include "ui/startup.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontInfo>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace korva::ui {
namespace {

// The desktop's close command: a close event on the window, as the window manager sends it.
void chiudi(QWidget* finestra) {
    ASSERT_NE(finestra, nullptr);
    QCloseEvent evento;
    QCoreApplication::sendEvent(finestra->windowHandle(), &evento);
}

void eliminaChiuse() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<Info*> aperte() {
    QList<Info*> trovate;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* info = qobject_cast<Info*>(w); info && info->isVisible())
            trovate << info;
    return trovate;
}

// The lines into which a label wraps its text, as it lays them out, without their blanks.
QStringList righe(const QLabel& etichetta) {
    QTextLayout impaginazione(etichetta.text(), etichetta.font());
    QTextOption opzioni;
    opzioni.setWrapMode(QTextOption::WordWrap);
    impaginazione.setTextOption(opzioni);
    QStringList trovate;
    impaginazione.beginLayout();
    for (QTextLine riga = impaginazione.createLine(); riga.isValid();
         riga = impaginazione.createLine()) {
        riga.setLineWidth(etichetta.contentsRect().width());
        EXPECT_LE(riga.naturalTextWidth(), etichetta.contentsRect().width());
        trovate << etichetta.text().mid(riga.textStart(), riga.textLength()).trimmed();
    }
    impaginazione.endLayout();
    return trovate;
}

// Every test starts from no About window: one left open would be raised instead of created.
class InfoTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(aperte().isEmpty()); }
    void TearDown() override {
        for (Info* info : aperte())
            info->close();
        eliminaChiuse();
    }

    Informazioni informazioni_;
};

TEST_F(InfoTest, WindowHasTitleIconFixedSizeAndOnlyACloseButton) {
    Info* info = informazioni_.apri();
    EXPECT_EQ(info->objectName(), "info");
    EXPECT_EQ(info->windowTitle(), "Informazioni su KORVA V2.0 - 2012");
    EXPECT_TRUE(info->isWindow());
    EXPECT_EQ(info->parentWidget(), nullptr);
    EXPECT_EQ(qobject_cast<QDialog*>(info), nullptr);
    EXPECT_TRUE(info->testAttribute(Qt::WA_DeleteOnClose));

    const Qt::WindowFlags flags = info->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    // 5988 x 4020 twips, and neither the user nor a layout can change it.
    EXPECT_EQ(info->size(), QSize(399, 268));
    EXPECT_EQ(info->minimumSize(), QSize(399, 268));
    EXPECT_EQ(info->maximumSize(), QSize(399, 268));

    const QList<QSize> misure = info->windowIcon().availableSizes();
    EXPECT_TRUE(misure.contains(QSize(32, 32)));
    EXPECT_TRUE(misure.contains(QSize(16, 16)));
}

// The icon: 16 colours at most, transparent around the map, the three colours of the flag.
TEST(InfoIcona, BothSizesAreFlagColouredMapsOnTransparency) {
    for (const auto& [percorso, lato] :
         {std::pair{":/icone/italia_32.xpm", 32}, std::pair{":/icone/italia_16.xpm", 16}}) {
        SCOPED_TRACE(percorso);
        const QImage icona(percorso);
        ASSERT_EQ(icona.size(), QSize(lato, lato));
        EXPECT_EQ(icona.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(icona.pixelColor(lato - 1, 0).alpha(), 0);
        QSet<QRgb> colori;
        for (int y = 0; y < lato; ++y)
            for (int x = 0; x < lato; ++x)
                colori << icona.pixel(x, y);
        EXPECT_LE(colori.size(), 16);
        for (const QRgb bandiera :
             {qRgb(0x00, 0x92, 0x46), qRgb(0xff, 0xff, 0xff), qRgb(0xce, 0x2b, 0x37)})
            EXPECT_TRUE(colori.contains(bandiera)) << std::hex << bandiera;
    }
}

// The logo goes through Qt's jpeg plugin, which must be there on every platform.
TEST(InfoLogo, JpegPluginReadsTheLogo) {
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("jpeg"));
    QImageReader lettore(":/immagini/logo.jpg");
    EXPECT_EQ(lettore.format(), "jpeg");
    const QImage logo = lettore.read();
    ASSERT_FALSE(logo.isNull()) << lettore.errorString().toStdString();
    EXPECT_EQ(logo.size(), QSize(886, 177));
    EXPECT_FALSE(logo.allGray());
}

// The picture fills its 5295 x 1095 twip box stretched both ways: neither at natural size,
// nor with its own proportions, nor cropped.
TEST_F(InfoTest, LogoIsStretchedToFillItsBox) {
    Info* info = informazioni_.apri();
    auto* immagine = info->findChild<QLabel*>("Image1");
    ASSERT_NE(immagine, nullptr);
    EXPECT_EQ(immagine->geometry(), QRect(24, 8, 353, 73));
    EXPECT_TRUE(immagine->hasScaledContents());
    EXPECT_EQ(immagine->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(immagine->pixmap().size(), QSize(886, 177));

    const QImage atteso = QImage(":/immagini/logo.jpg")
                              .scaled(353, 73, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(immagine->grab().toImage().convertToFormat(QImage::Format_RGB32), atteso);
}

// The credit labels: place, font, centred wrapped lines, and each item on a line of its own.
TEST_F(InfoTest, CreditLabelsFollowTheLayout) {
    const struct {
        const char* nome;
        QRect pixel;
        int righe;
        QStringList voci; // empty: one sentence, wrapped where it falls
    } casi[] = {
        {"Label1(1)", {32, 104, 321, 33}, 2, {}},
        {"Label1(0)",
         {72, 144, 257, 33},
         2,
         {"Dott. Ing. Nome Cognome", "Albo degli Ingegneri n. 0000"}},
        {"Label1(2)",
         {88, 192, 257, 57},
         4,
         {"Via dell'Esempio 1 - 00000 Paese (XX)", "www.korva.example", "info@korva.example",
          "Cell. +39 000 000 0000"}},
    };
    Info* info = informazioni_.apri();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        auto* etichetta = info->findChild<QLabel*>(c.nome);
        ASSERT_NE(etichetta, nullptr);
        EXPECT_EQ(etichetta->geometry(), c.pixel);
        EXPECT_EQ(etichetta->frameShape(), QFrame::NoFrame);
        EXPECT_TRUE(etichetta->wordWrap());
        EXPECT_EQ(etichetta->textFormat(), Qt::PlainText);
        EXPECT_EQ(etichetta->alignment(), Qt::AlignHCenter | Qt::AlignTop);

        const QFont f = etichetta->font();
        EXPECT_EQ(f.families().mid(0, 2), QStringList({"Arial", "Liberation Sans"}));
        EXPECT_EQ(f.styleHint(), QFont::SansSerif);
        EXPECT_DOUBLE_EQ(f.pointSizeF(), 9.6);
        EXPECT_EQ(f.weight(), QFont::Normal);
        EXPECT_FALSE(f.italic());
        EXPECT_TRUE(QStringList({"Arial", "Liberation Sans"}).contains(QFontInfo(f).family()))
            << QFontInfo(f).family().toStdString();

        EXPECT_FALSE(etichetta->text().contains('\n'));
        EXPECT_FALSE(etichetta->text().contains('\r'));
        const QStringList trovate = righe(*etichetta);
        EXPECT_EQ(trovate.size(), c.righe) << trovate.join(" | ").toStdString();
        if (!c.voci.isEmpty()) {
            EXPECT_EQ(trovate.join(" | ").toStdString(), c.voci.join(" | ").toStdString());
        }
        // Every line's letters above the baseline show inside the box.
        const QFontMetrics metriche(f);
        EXPECT_LE((c.righe - 1) * metriche.height() + metriche.ascent(), c.pixel.height());
    }
}

TEST_F(InfoTest, OpensCentredOnThePrimaryScreen) {
    Info* info = informazioni_.apri();
    EXPECT_TRUE(info->isVisible());
    EXPECT_FALSE(info->isModal());
    const QPoint centro = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((info->geometry().center() - centro).manhattanLength(), 1);
}

// "?" while the window is open, behind another window: the same window comes to the front.
TEST_F(InfoTest, OpeningAgainActivatesTheOpenWindow) {
    QWidget principale;
    principale.show();
    Info* prima = informazioni_.apri();
    ASSERT_TRUE(QTest::qWaitForWindowActive(prima));
    principale.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principale));

    Info* seconda = informazioni_.apri();
    EXPECT_EQ(seconda, prima);
    EXPECT_TRUE(QTest::qWaitForWindowActive(seconda));
    EXPECT_EQ(aperte().size(), 1);

    // The desktop may minimise it even without a minimise button: "?" brings it back.
    seconda->showMinimized();
    ASSERT_TRUE(seconda->isMinimized());
    EXPECT_EQ(informazioni_.apri(), prima);
    EXPECT_FALSE(prima->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(prima));
}

// Closed and opened again: a new window at the first one's initial place, wherever the user
// had moved it; also when "?" comes before the closed window has been deleted.
TEST_F(InfoTest, ReopensAsANewWindowAtTheInitialPlace) {
    for (const bool eliminata : {true, false}) {
        SCOPED_TRACE(eliminata ? "closed window deleted" : "closed window not yet deleted");
        QPointer<Info> prima = informazioni_.apri();
        const QRect iniziale = prima->geometry();
        prima->move(prima->pos() + QPoint(60, 40));
        ASSERT_NE(prima->geometry(), iniziale);
        chiudi(prima);
        EXPECT_FALSE(prima->isVisible());
        if (eliminata) {
            eliminaChiuse();
            EXPECT_TRUE(prima.isNull());
        }

        Info* seconda = informazioni_.apri();
        EXPECT_NE(seconda, prima.data());
        EXPECT_TRUE(seconda->isVisible());
        EXPECT_EQ(seconda->geometry(), iniziale);
        EXPECT_EQ(aperte(), QList<Info*>{seconda});
        seconda->close();
        eliminaChiuse();
    }
}

// No element takes the focus, and no key or click does anything: the window stays open.
TEST_F(InfoTest, KeysAndClicksDoNothing) {
    Info* info = informazioni_.apri();
    ASSERT_TRUE(QTest::qWaitForWindowActive(info));
    EXPECT_EQ(info->focusPolicy(), Qt::NoFocus);
    for (const QWidget* w : info->findChildren<QWidget*>())
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();

    for (const Qt::Key tasto :
         {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Left,
          Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(tasto).toString().toStdString());
        QTest::keyClick(info, tasto);
        EXPECT_TRUE(info->isVisible());
        EXPECT_EQ(info->focusWidget(), nullptr);
    }
    for (const char* nome : {"Image1", "Label1(0)", "Label1(1)", "Label1(2)"}) {
        SCOPED_TRACE(nome);
        auto* elemento = info->findChild<QWidget*>(nome);
        ASSERT_NE(elemento, nullptr);
        QTest::mouseClick(elemento, Qt::LeftButton);
        QTest::mouseDClick(elemento, Qt::LeftButton);
        EXPECT_TRUE(info->isVisible());
        EXPECT_EQ(info->focusWidget(), nullptr);
    }
    EXPECT_EQ(aperte(), QList<Info*>{info});
}

// With the real event loop and the real main window, "?" on its menu bar: Working, Both (twice
// "?" still one About window), Working, Both, About only, and the program ends exactly when the
// last window closes.
TEST(InfoFineDelProgramma, ProgramEndsWhenTheLastOpenWindowCloses) {
    for (const QWidget* w : QApplication::topLevelWidgets())
        ASSERT_FALSE(w->isVisible()) << w->metaObject()->className();
    ASSERT_TRUE(QGuiApplication::quitOnLastWindowClosed());

    QPointer<FinestraPrincipale> principale = new FinestraPrincipale(',');
    principale->setAttribute(Qt::WA_DeleteOnClose);
    Informazioni informazioni;
    collegaInformazioni(*principale, informazioni);
    principale->show();
    auto* menuunfo = principale->findChild<QAction*>("menuunfo");
    ASSERT_NE(menuunfo, nullptr);

    QStringList diario;
    const auto stato = [&] {
        QStringList finestre;
        if (principale && principale->isVisible())
            finestre << "main";
        for (int i = 0; i < aperte().size(); ++i)
            finestre << "About";
        diario << finestre.join('+');
    };
    QObject contesto;
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &contesto,
                     [&] { diario << "last window closed"; });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &contesto, [&] { diario << "quit"; });
    bool scaduto = false;
    QTimer::singleShot(10000, &contesto, [&] {
        scaduto = true;
        QCoreApplication::exit(1);
    });

    const std::function<void()> passi[] = {
        [&] { menuunfo->trigger(); },       [&] { menuunfo->trigger(); },
        [&] { chiudi(aperte().value(0)); }, [&] { menuunfo->trigger(); },
        [&] { chiudi(principale); },        [&] { chiudi(aperte().value(0)); },
    };
    std::size_t passo = 0;
    std::function<void()> avanti = [&] {
        stato();
        passi[passo++]();
        if (passo < std::size(passi))
            QTimer::singleShot(20, &contesto, avanti);
    };
    QTimer::singleShot(0, &contesto, avanti);
    const int codice = QCoreApplication::exec();

    EXPECT_FALSE(scaduto);
    EXPECT_EQ(codice, 0);
    EXPECT_EQ(diario.join(" / ").toStdString(), "main / main+About / main+About / main / "
                                                "main+About / About / last window closed / quit");
    EXPECT_TRUE(principale.isNull());
    EXPECT_TRUE(aperte().isEmpty());
}

} // namespace
} // namespace korva::ui
