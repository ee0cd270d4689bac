#include "calc/quantities.h"
#include "report/codepage.h"
#include "report/report.h"
#include "tests/ui/print.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string_view>

namespace korva::ui {
namespace {

// A message box that the test reads instead of closing; it notes the report as it stood while
// the box was open.
struct Messaggio {
    bool critico;
    QString titolo;
    QString testo;
    std::string relazione;
};

class Registro final : public Messaggi {
public:
    void informazione(const QString& titolo, const QString& testo) override {
        registra(false, titolo, testo);
    }
    void critico(const QString& titolo, const QString& testo) override {
        registra(true, titolo, testo);
    }

    const FinestraPrincipale* finestra = nullptr;
    std::vector<Messaggio> mostrati;

private:
    void registra(bool critico, const QString& titolo, const QString& testo) {
        mostrati.push_back({critico, titolo, testo, finestra->stato().relazione});
    }
};

class Finestra : public testing::Test {
protected:
    void apri(char separatore = ',') {
        auto registro = std::make_unique<Registro>();
        registro_ = registro.get();
        finestra_ = std::make_unique<FinestraPrincipale>(separatore, std::move(registro));
        registro_->finestra = finestra_.get();
        finestra_->show();
        finestra_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(finestra_.get()));
    }
    void SetUp() override { apri(); }

    template <typename W = QWidget> W* elemento(const char* nome) const {
        auto* w = finestra_->findChild<W*>(QString::fromUtf8(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QLineEdit* campo(const char* nome) const { return elemento<QLineEdit>(nome); }
    QString testo(const char* nome) const { return campo(nome)->text(); }
    void clicca(const char* nome) const { QTest::mouseClick(elemento(nome), Qt::LeftButton); }
    void calcola() const { clicca("calcolamot"); }

    // The texts of the 26 fields, by name.
    std::map<std::string, QString> testi() const {
        std::map<std::string, QString> t;
        for (const DefinizioneCampo& d : definizioni)
            t[std::string(d.nome)] = testo(std::string(d.nome).c_str());
        return t;
    }

    std::unique_ptr<FinestraPrincipale> finestra_;
    Registro* registro_ = nullptr;
};

struct Risultato {
    const char* nome;
    const char* testo;
};

// The ten results of the default data, horizontal motion, with the decimal comma.
const Risultato risultatiPredefiniti[] = {
    {"velocitàmot", "3978,991"},  {"coppianommot", "0,670725"}, {"coppiamaxmot", "1,345725"},
    {"inerziamot", "0,00022475"}, {"copbilanc", "0"},           {"rappinerzie", "4"},
    {"taccmax", "0,4"},           {"corsaacc", "0,2"},          {"gpig", "0,0838"},
    {"tempotot", "1,6"},
};

// The same data with the load lifted.
const Risultato risultatiSollevamento[] = {
    {"velocitàmot", "3978,991"},  {"coppianommot", "4,8645"}, {"coppiamaxmot", "5,5395"},
    {"inerziamot", "0,00022475"}, {"copbilanc", "4,4145"},    {"rappinerzie", "4"},
    {"taccmax", "0,4"},           {"corsaacc", "0,2"},        {"gpig", "0,0838"},
    {"tempotot", "1,6"},
};

QString conSeparatore(const char* testo, char separatore) {
    return QString::fromUtf8(testo).replace(',', QChar::fromLatin1(separatore));
}

TEST_F(Finestra, OpensWithTitleSizeIconMenuAndInitialState) {
    EXPECT_EQ(finestra_->objectName(), "KORVA");
    EXPECT_EQ(finestra_->windowTitle(), "KORVA V2.0");
    EXPECT_EQ(finestra_->centralWidget()->size(), QSize(637, 378)); // 9552 x 5676 twips
    EXPECT_EQ(finestra_->minimumSize(), finestra_->maximumSize());
    EXPECT_FALSE(finestra_->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QList<QSize> lati = finestra_->windowIcon().availableSizes();
    EXPECT_TRUE(lati.contains(QSize(16, 16)) && lati.contains(QSize(32, 32)));

    const QList<QAction*> comandi = finestra_->menuBar()->actions();
    ASSERT_EQ(comandi.size(), 2);
    const char* attesi[][2] = {{"menurelazione", "Salva Relazione"}, {"menuunfo", "?"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(attesi[i][0]);
        EXPECT_EQ(comandi[i]->objectName(), attesi[i][0]);
        EXPECT_EQ(comandi[i]->text(), attesi[i][1]);
        EXPECT_EQ(comandi[i]->menu(), nullptr);
        EXPECT_TRUE(comandi[i]->shortcut().isEmpty());
        EXPECT_TRUE(comandi[i]->isEnabled());
    }

    EXPECT_TRUE(elemento<QRadioButton>("sceltaor")->isChecked());
    EXPECT_FALSE(elemento<QRadioButton>("sceltave")->isChecked());
    EXPECT_EQ(elemento<QTabWidget>("SSTab1")->count(), 1);
    EXPECT_EQ(finestra_->stato().direzione, 0);
    EXPECT_EQ(finestra_->stato().attritoeff, 0.0f);
    EXPECT_EQ(finestra_->stato().relazione, "");
    EXPECT_EQ(QApplication::focusWidget(), campo("massa"));
    EXPECT_FALSE(elemento<QPushButton>("calcolamot")->autoDefault());
    EXPECT_FALSE(elemento<QPushButton>("calcolamot")->isDefault());
    EXPECT_DOUBLE_EQ(finestra_->font().pointSizeF(), 7.8);
    // On Linux the one face with the dialog font's metrics, installed with KORVA, and no family
    // the system lacks.
    EXPECT_EQ(finestra_->font().families(), QStringList({"Liberation Sans"}));
    EXPECT_EQ(QFontInfo(finestra_->font()).family(), "Liberation Sans");
}

// The window's font is the application's only while the window is built: the message boxes,
// and every window after it, keep the desktop's.
TEST(FinestraPrincipaleCarattere, LeavesTheApplicationFontAsItWas) {
    const QFont prima = QApplication::font();
    const QFont desktop(QStringLiteral("Sans Serif"), 13);
    QApplication::setFont(desktop);
    {
        const FinestraPrincipale finestra(',', std::make_unique<Registro>());
        EXPECT_EQ(QApplication::font(), desktop);
        EXPECT_NE(finestra.font(), desktop);
    }
    QApplication::setFont(prima);
}

TEST_F(Finestra, MenuQuestionMarkAsksForTheAboutWindowOnce) {
    QSignalSpy richieste(finestra_.get(), &FinestraPrincipale::informazioniRichieste);
    elemento<QAction>("menuunfo")->trigger();
    EXPECT_EQ(richieste.count(), 1);
    EXPECT_TRUE(registro_->mostrati.empty());
}

// Every element: kind, text, box (twips from the layout, 15 to a pixel), colour and style.
enum class Tinta { normale, verde, blu, rosso, nero };
enum class In { finestra, cornice, pannello };
constexpr int grassetto = 1, piatto = 2;

struct Atteso {
    const char* nome;
    const char* classe;
    const char* testo;
    int left, top, width, height;
    Tinta tinta;
    int stile;
    In in;
};

std::ostream& operator<<(std::ostream& os, const Atteso& a) {
    return os << a.nome;
}

using enum Tinta;
using enum In;
constexpr auto etichetta = "QLabel", campoTesto = "QLineEdit", linea = "QFrame";

const Atteso elementiAttesi[] = {
    {"titolo", campoTesto, "Descrizione", 120, 120, 5655, 285, normale, 0, finestra},
    {"Label2(0)", etichetta, "CARICO IN MOVIMENTO", 120, 600, 2655, 255, verde, grassetto,
     finestra},
    {"Frame1", "QGroupBox", "Direzione del movimento", 120, 960, 2415, 735, verde, 0, finestra},
    {"sceltaor", "QRadioButton", "Orizz.", 120, 360, 855, 255, verde, 0, cornice},
    {"sceltave", "QRadioButton", "Sollevamento", 960, 360, 1335, 255, verde, 0, cornice},
    {"Label1(0)", etichetta, "Massa", 120, 1800, 855, 255, verde, 0, finestra},
    {"massa", campoTesto, "150", 1440, 1800, 735, 285, normale, 0, finestra},
    {"Label1(1)", etichetta, "kg", 2280, 1800, 252, 252, verde, 0, finestra},
    {"Label1(33)", etichetta, "Forza esterna/lavoro", 120, 2040, 1332, 372, verde, 0, finestra},
    {"forzaest", campoTesto, "0", 1440, 2160, 735, 285, normale, 0, finestra},
    {"Label1(23)", etichetta, "N", 2280, 2160, 372, 252, verde, 0, finestra},
    {"Label1(32)", etichetta, "Coeff. d'attrito", 120, 2520, 1215, 255, verde, 0, finestra},
    {"attrito", campoTesto, "0,05", 1440, 2520, 735, 285, normale, 0, finestra},
    {"Line1", linea, "", 0, 2880, 2640, 0, blu, 0, finestra},
    {"Label1(31)", etichetta, "Velocità max", 120, 3000, 1095, 255, blu, 0, finestra},
    {"velocità", campoTesto, "60", 1200, 3000, 735, 285, normale, 0, finestra},
    {"Label1(25)", etichetta, "m/min", 2040, 3000, 615, 255, blu, 0, finestra},
    {"Label1(16)", etichetta, "Acc max", 120, 3360, 1095, 255, blu, 0, finestra},
    {"accmassima", campoTesto, "2,5", 1200, 3360, 735, 285, nero, 0, finestra},
    {"Label1(6)", etichetta, "m/sec2", 2040, 3360, 615, 255, blu, 0, finestra},
    {"Label1(4)", etichetta, "Corsa", 120, 3720, 735, 255, blu, 0, finestra},
    {"corsa", campoTesto, "1,2", 1200, 3720, 735, 285, normale, 0, finestra},
    {"Label1(5)", etichetta, "m", 2040, 3720, 375, 255, blu, 0, finestra},
    {"Label1(24)", etichetta, "Rendimento meccanico", 120, 4320, 1932, 492, blu, 0, finestra},
    {"rendimento", campoTesto, "0,8", 1920, 4320, 492, 288, normale, 0, finestra},
    {"Label1(22)", etichetta, "Acc di interpolazione", 120, 4920, 1812, 492, blu, 0, finestra},
    {"accint", campoTesto, "1", 1920, 4920, 492, 288, normale, 0, finestra},

    {"SSTab1", "QTabWidget", "Pign.-Crem.", 2640, 600, 3252, 4932, normale, 0, finestra},
    {"Label5", etichetta, "RIDUTTORE", 120, 720, 1695, 255, normale, grassetto, pannello},
    {"nomerid", campoTesto, "Descrizione", 120, 1080, 3015, 375, normale, 0, pannello},
    {"Label6(0)", etichetta, "Rapporto", 120, 1680, 855, 255, normale, 0, pannello},
    {"rapprid", campoTesto, "10", 1680, 1680, 735, 285, normale, 0, pannello},
    {"Label8", etichetta, "Giuco riduttore", 120, 2040, 1335, 255, normale, 0, pannello},
    {"giuocorid", campoTesto, "12", 1680, 2040, 735, 285, normale, 0, pannello},
    {"Label11", etichetta, "arcmin", 2520, 2040, 495, 255, normale, 0, pannello},
    {"Label7", etichetta, "Coppia max in uscita", 120, 2400, 1575, 255, normale, 0, pannello},
    {"cmaxrid", campoTesto, "70", 1680, 2400, 735, 285, normale, 0, pannello},
    {"Label12", etichetta, "Nm", 2520, 2400, 375, 255, normale, 0, pannello},
    {"Label9", etichetta, "Momento d'inerzia  in ingresso", 120, 2880, 2295, 375, normale, 0,
     pannello},
    {"inerziarid", campoTesto, "0,000035", 1320, 3240, 1095, 285, normale, 0, pannello},
    {"Label13", etichetta, "kgm2", 2520, 3240, 495, 255, normale, 0, pannello},
    {"Line10", linea, "", 120, 4080, 3000, 0, normale, 0, pannello},
    {"Label10", etichetta, "Diametro pignone", 120, 4320, 1455, 255, normale, 0, pannello},
    {"dpignone", campoTesto, "48", 1560, 4320, 855, 285, normale, 0, pannello},
    {"Label14(0)", etichetta, "mm", 2520, 4320, 495, 255, normale, 0, pannello},

    {"Label1(7)", etichetta, "Coppia bilanc. massa", 6000, 720, 1695, 255, rosso, 0, finestra},
    {"copbilanc", campoTesto, "0", 7680, 720, 1215, 285, normale, piatto, finestra},
    {"Label1(8)", etichetta, "Nm", 9000, 720, 375, 255, rosso, 0, finestra},
    {"Label1(18)", etichetta, "Tempo acc max ", 6000, 1080, 1575, 255, rosso, 0, finestra},
    {"taccmax", campoTesto, "0", 7680, 1080, 1215, 285, normale, piatto, finestra},
    {"Label1(19)", etichetta, "sec", 9000, 1080, 375, 255, rosso, 0, finestra},
    {"Label1(20)", etichetta, "Corsa di acc max ", 6000, 1440, 1575, 255, rosso, 0, finestra},
    {"corsaacc", campoTesto, "0", 7680, 1440, 1215, 285, normale, piatto, finestra},
    {"Label1(21)", etichetta, "m", 9000, 1440, 375, 255, rosso, 0, finestra},
    {"Label1(26)", etichetta, "Rapporto inerziale", 6000, 1800, 1575, 255, rosso, 0, finestra},
    {"rappinerzie", campoTesto, "0", 7680, 1800, 1215, 285, normale, piatto, finestra},
    {"Label1(17)", etichetta, "Giuoco tang. pignone", 6000, 2160, 1575, 255, rosso, 0, finestra},
    {"gpig", campoTesto, "0", 7680, 2160, 1215, 285, normale, piatto, finestra},
    {"Label1(28)", etichetta, "mm", 9000, 2160, 375, 255, rosso, 0, finestra},
    {"Label1(3)", etichetta, "Tempo per una corsa", 6000, 2520, 1575, 255, rosso, 0, finestra},
    {"tempotot", campoTesto, "0", 7680, 2520, 1215, 285, normale, piatto, finestra},
    {"Label1(2)", etichetta, "sec", 9000, 2520, 375, 255, rosso, 0, finestra},
    {"Line2", linea, "", 5880, 2880, 3720, 0, blu, 0, finestra},
    {"LABMOT(1)", etichetta, "MOTORE AZIONAMENTO", 6000, 3000, 3375, 255, blu, grassetto, finestra},
    {"nomemot", campoTesto, "Descrizione", 6000, 3240, 3495, 285, normale, 0, finestra},
    {"Label1(9)", etichetta, "Velocità rotazione", 6000, 3600, 1575, 255, blu, 0, finestra},
    {"velocitàmot", campoTesto, "0", 7680, 3600, 1215, 285, normale, 0, finestra},
    {"Label1(10)", etichetta, "RPM", 9000, 3600, 375, 255, blu, 0, finestra},
    {"Label1(11)", etichetta, "Coppia nominale", 6000, 3960, 1575, 255, blu, 0, finestra},
    {"coppianommot", campoTesto, "0", 7680, 3960, 1215, 285, normale, 0, finestra},
    {"Label1(12)", etichetta, "Nm", 9000, 3960, 375, 255, blu, 0, finestra},
    {"Label1(13)", etichetta, "Coppia massima", 6000, 4320, 1575, 255, blu, 0, finestra},
    {"coppiamaxmot", campoTesto, "0", 7680, 4320, 1215, 285, normale, 0, finestra},
    {"Label1(14)", etichetta, "Nm", 9000, 4320, 375, 255, blu, 0, finestra},
    {"Label1(15)", etichetta, "Momento d'inerzia rotore minimo", 6000, 4680, 1572, 372, blu, 0,
     finestra},
    {"inerziamot", campoTesto, "0", 7680, 4680, 1215, 285, normale, 0, finestra},
    {"Label3", etichetta, "kgm2", 9000, 4680, 495, 255, blu, 0, finestra},
    {"Image1(1)", etichetta, "", 6600, 5160, 384, 384, normale, 0, finestra},
    {"calcolamot", "QPushButton", "Scegli il Motore", 7200, 5160, 1695, 495, normale, grassetto,
     finestra},
};

int px(int twip) {
    return qRound(twip / 15.0);
}

QColor rgb(Tinta t) {
    switch (t) {
    case verde:
        return {0, 128, 0};
    case blu:
        return {0, 0, 192};
    case rosso:
        return {192, 0, 0};
    case nero:
        return {0, 0, 0};
    case normale:
        break;
    }
    return {};
}

QString testoMostrato(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (auto* t = qobject_cast<const QTabWidget*>(w))
        return t->tabText(0);
    return {};
}

class Elementi : public Finestra, public testing::WithParamInterface<Atteso> {};

TEST_P(Elementi, StandsWhereTheLayoutPutsIt) {
    const Atteso& a = GetParam();
    const QWidget* w = elemento(a.nome);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->metaObject()->className(), a.classe);
    EXPECT_EQ(testoMostrato(w), QString::fromUtf8(a.testo));
    EXPECT_TRUE(w->isVisible());

    QRect atteso(px(a.left), px(a.top), px(a.width), px(a.height));
    if (auto* l = qobject_cast<const QFrame*>(w); l && l->frameShape() == QFrame::HLine)
        atteso.setHeight(1);
    if (auto* l = qobject_cast<const QLabel*>(w); l && !l->pixmap().isNull()) {
        EXPECT_EQ(l->pixmap().size(), QSize(32, 32)); // natural size, not the box's
        atteso.setSize({32, 32});
    }
    const QWidget* base = a.in == finestra  ? finestra_->centralWidget()
                          : a.in == cornice ? elemento("Frame1")
                                            : elemento("SSTab1");
    EXPECT_EQ(QRect(w->mapTo(base, QPoint()), w->size()), atteso);

    const QColor colore = w->palette().color(w->foregroundRole());
    EXPECT_EQ(colore, a.tinta == normale ? QApplication::palette(w).color(w->foregroundRole())
                                         : rgb(a.tinta));
    EXPECT_EQ(w->font().bold(), (a.stile & grassetto) != 0);
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        EXPECT_EQ(e->hasFrame(), (a.stile & piatto) == 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Finestra, Elementi, testing::ValuesIn(elementiAttesi),
                         [](const testing::TestParamInfo<Atteso>& info) {
                             std::string nome = info.param.nome;
                             for (char& c : nome)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return nome;
                         });

TEST_F(Finestra, HoldsNoElementBeyondTheLayout) {
    std::set<std::string> nomi;
    for (const QWidget* w : finestra_->centralWidget()->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_") &&
            !qobject_cast<const QTabBar*>(w->parentWidget())) // the tab strip's own buttons
            nomi.insert(w->objectName().toStdString());
    std::set<std::string> attesi;
    for (const Atteso& a : elementiAttesi)
        attesi.insert(a.nome);
    std::vector<std::string> diversi;
    std::set_symmetric_difference(nomi.begin(), nomi.end(), attesi.begin(), attesi.end(),
                                  std::back_inserter(diversi));
    EXPECT_TRUE(diversi.empty()) << testing::PrintToString(diversi);
}

TEST_F(Finestra, FieldsLieOnTopOfOverlappingCaptions) {
    const QWidget* forzaest = campo("forzaest");
    const QPoint dentro = forzaest->geometry().topLeft() + QPoint(2, 2);
    EXPECT_EQ(finestra_->centralWidget()->childAt(dentro), forzaest);
}

// The frame's caption stands on its top edge, whole and in the frame's green: the line runs
// through the caption's middle and is broken behind it.
TEST_F(Finestra, FrameCaptionStandsOnTheFramesTopEdge) {
    auto* cornice = elemento<QGroupBox>("Frame1");
    QStyleOptionGroupBox opzione;
    opzione.initFrom(cornice);
    opzione.text = cornice->title();
    opzione.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const auto parte = [&](QStyle::SubControl p) {
        return cornice->style()->subControlRect(QStyle::CC_GroupBox, &opzione, p, cornice);
    };
    const QRect didascalia = parte(QStyle::SC_GroupBoxLabel);
    const QRect bordo = parte(QStyle::SC_GroupBoxFrame);
    EXPECT_GT(bordo.top(), didascalia.top());
    EXPECT_LT(bordo.top(), didascalia.bottom());
    EXPECT_TRUE(cornice->rect().contains(didascalia));
    EXPECT_GE(didascalia.width(), cornice->fontMetrics().horizontalAdvance(cornice->title()));
    for (const char* nome : {"sceltaor", "sceltave"}) {
        const QWidget* opzioneDentro = elemento(nome);
        EXPECT_LE(opzioneDentro->sizeHint().width(), opzioneDentro->width()) << nome;
    }

    // What is painted: the top line, found right of the caption, runs between the caption's
    // highest and lowest green pixels, and no pixel of it lies under the caption.
    const QImage quadro = cornice->grab().toImage();
    const int colonna = cornice->width() - 8;
    int linea = 0;
    while (linea < quadro.height() &&
           quadro.pixelColor(colonna, linea) == quadro.pixelColor(colonna, 0))
        ++linea;
    ASSERT_LT(linea, quadro.height());
    const QColor tratto = quadro.pixelColor(colonna, linea);
    int alto = quadro.height(), basso = -1;
    for (int y = 0; y < didascalia.bottom(); ++y)
        for (int x = didascalia.left(); x <= didascalia.right(); ++x) {
            const QColor c = quadro.pixelColor(x, y);
            if (c.green() - std::max(c.red(), c.blue()) > 40) {
                alto = std::min(alto, y);
                basso = std::max(basso, y);
            }
            if (y == linea) {
                EXPECT_NE(c, tratto) << "the line crosses the caption at x " << x;
            }
        }
    EXPECT_LT(alto, linea);
    EXPECT_GT(basso, linea);
}

// The Tab key walks this order and wraps; Shift+Tab walks it backwards.
const char* const ordineAtteso[] = {
    "massa",    "corsa",      "velocitàmot", "coppianommot", "coppiamaxmot", "inerziamot",
    "taccmax",  "corsaacc",   "rappinerzie", "calcolamot",   "SSTab1",       "titolo",
    "rapprid",  "giuocorid",  "cmaxrid",     "inerziarid",   "dpignone",     "(opzione)",
    "tempotot", "accmassima", "gpig",        "velocità",     "forzaest",     "attrito",
    "nomerid",  "nomemot",    "copbilanc",   "rendimento",   "accint",
};

std::string nomeDelFuoco(const char* opzione) {
    const QWidget* w = QApplication::focusWidget();
    if (!w)
        return "(nessuno)";
    if (qobject_cast<const QTabBar*>(w))
        return w->parentWidget()->objectName().toStdString();
    if (w->objectName() == opzione)
        return "(opzione)";
    return w->objectName().toStdString();
}

TEST_F(Finestra, TabWalksTheFocusOrderWithTheOptionPairAsOneStop) {
    for (const char* opzione : {"sceltaor", "sceltave"}) {
        SCOPED_TRACE(opzione);
        clicca(opzione);
        campo("massa")->setFocus();
        const int n = std::size(ordineAtteso);
        for (const auto& [tasto, verso] : {std::pair{Qt::Key_Tab, 1}, {Qt::Key_Backtab, -1}}) {
            for (int i = 1; i <= n; ++i) {
                QTest::keyClick(QApplication::focusWidget(), tasto);
                EXPECT_EQ(nomeDelFuoco(opzione), ordineAtteso[(n + verso * i) % n])
                    << "after " << i << (verso > 0 ? " Tab" : " Shift+Tab");
            }
        }
    }
}

TEST_F(Finestra, ComputesTheDefaultResultsWithTheLocalesSeparator) {
    for (const char separatore : {',', '.'}) {
        SCOPED_TRACE(separatore);
        apri(separatore);
        EXPECT_EQ(testo("attrito"), conSeparatore("0,05", separatore));
        EXPECT_EQ(testo("inerziarid"), conSeparatore("0,000035", separatore));
        calcola();
        for (const Risultato& r : risultatiPredefiniti)
            EXPECT_EQ(testo(r.nome), conSeparatore(r.testo, separatore)) << r.nome;
        EXPECT_EQ(finestra_->stato().relazione, componiRelazione(*finestra_));
        EXPECT_TRUE(registro_->mostrati.empty());
    }
}

// Selecting an option sets the direction of the next computation and nothing else: every field
// keeps its text, the results of the last computation too.
TEST_F(Finestra, OptionButtonsSetTheDirectionOfTheNextComputation) {
    const struct {
        const char* opzione;
        std::int16_t direzione;
        const Risultato (&risultati)[10];
    } passi[] = {{"sceltave", 1, risultatiSollevamento},
                 {"sceltave", 1, risultatiSollevamento},
                 {"sceltaor", 0, risultatiPredefiniti}};
    campo("titolo")->setText("Asse Z");
    for (const auto& p : passi) {
        SCOPED_TRACE(p.opzione);
        const auto prima = testi();
        clicca(p.opzione);
        EXPECT_TRUE(elemento<QRadioButton>(p.opzione)->isChecked());
        EXPECT_EQ(finestra_->stato().direzione, p.direzione);
        EXPECT_EQ(testi(), prima) << "selecting an option changes no field";
        calcola();
        for (const Risultato& r : p.risultati)
            EXPECT_EQ(testo(r.nome), r.testo) << r.nome;
    }
    EXPECT_TRUE(registro_->mostrati.empty());
}

TEST_F(Finestra, ArrowKeysInTheFrameSelectTheOtherOption) {
    auto* sceltaor = elemento<QRadioButton>("sceltaor");
    auto* sceltave = elemento<QRadioButton>("sceltave");
    sceltaor->setFocus();
    QTest::keyClick(sceltaor, Qt::Key_Right);
    EXPECT_TRUE(sceltave->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), sceltave);
    EXPECT_EQ(finestra_->stato().direzione, 1);
    QTest::keyClick(sceltave, Qt::Key_Left);
    EXPECT_TRUE(sceltaor->isChecked());
    EXPECT_EQ(finestra_->stato().direzione, 0);
}

TEST_F(Finestra, WeakReducerWarnsOnceAndTheReportFollowsTheWarning) {
    calcola();
    const std::string primaRelazione = finestra_->stato().relazione;
    clicca("sceltave");
    campo("cmaxrid")->setText("50");
    calcola();
    ASSERT_EQ(registro_->mostrati.size(), 1u);
    const Messaggio& m = registro_->mostrati[0];
    EXPECT_TRUE(m.critico);
    EXPECT_EQ(m.titolo, "AVARIA AL RIDUTTORE");
    EXPECT_EQ(m.testo, "La coppia massima del riduttore è minore di quella richiesta !\r"
                       "Coppia massima richiesta al riduttore 55,395 Nm");
    EXPECT_EQ(m.relazione, primaRelazione) << "the report is built after the box is closed";
    EXPECT_EQ(testo("coppiamaxmot"), "5,5395");
    EXPECT_EQ(finestra_->stato().relazione, componiRelazione(*finestra_));
    EXPECT_NE(finestra_->stato().relazione, primaRelazione);
}

TEST_F(Finestra, FailingInputShowsTheMessageAndSelectsTheField) {
    const struct {
        const char* nome;
        const char* testo;
        const char* citato; // how the message names the field
    } casi[] = {{"massa", "abc", "«Massa» contiene «abc»"},
                {"dpignone", "0", "«Diametro pignone» contiene «0»"},
                {"rapprid", "", "«Rapporto» è vuoto"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        apri();
        campo(c.nome)->setText(QString::fromUtf8(c.testo));
        calcola();
        ASSERT_EQ(registro_->mostrati.size(), 1u);
        const Messaggio& m = registro_->mostrati[0];
        EXPECT_TRUE(m.critico);
        EXPECT_EQ(m.titolo, "Errore nei dati");
        EXPECT_TRUE(m.testo.contains(QString::fromUtf8(c.citato))) << m.testo.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), campo(c.nome));
        EXPECT_EQ(campo(c.nome)->selectedText(), QString::fromUtf8(c.testo));
        EXPECT_EQ(finestra_->stato().relazione, "");
    }
}

TEST_F(Finestra, EnterOrTypingInAFieldComputesNothing) {
    for (const char* nome : {"massa", "velocitàmot", "nomemot"}) {
        SCOPED_TRACE(nome);
        QLineEdit* c = campo(nome);
        c->setFocus();
        QTest::keyClicks(c, "7");
        QTest::keyClick(c, Qt::Key_Return);
        QTest::keyClick(c, Qt::Key_Enter);
        EXPECT_EQ(QApplication::focusWidget(), c);
    }
    EXPECT_EQ(testo("massa"), "1507");
    EXPECT_EQ(testo("velocitàmot"), "07");
    EXPECT_EQ(testo("coppianommot"), "0");
    EXPECT_EQ(finestra_->stato().relazione, "");
    EXPECT_TRUE(registro_->mostrati.empty());
}

// Enter on the focused button presses it, as Space does; with the focus elsewhere it does not.
TEST_F(Finestra, EnterOrSpaceOnTheFocusedButtonComputes) {
    const struct {
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori;
    } tasti[] = {{Qt::Key_Return, Qt::NoModifier},
                 {Qt::Key_Enter, Qt::KeypadModifier},
                 {Qt::Key_Space, Qt::NoModifier}};
    for (const auto& t : tasti) {
        SCOPED_TRACE(QKeySequence(t.tasto).toString().toStdString());
        apri();
        QWidget* altrove[] = {elemento("sceltaor"), elemento<QTabWidget>("SSTab1")->tabBar(),
                              elemento("titolo")};
        for (QWidget* w : altrove) {
            w->setFocus();
            QTest::keyClick(w, t.tasto, t.modificatori);
        }
        EXPECT_EQ(testo("coppianommot"), "0");
        auto* pulsante = elemento<QPushButton>("calcolamot");
        pulsante->setFocus();
        QTest::keyClick(pulsante, t.tasto, t.modificatori);
        for (const Risultato& r : risultatiPredefiniti)
            EXPECT_EQ(testo(r.nome), r.testo) << r.nome;
        EXPECT_EQ(finestra_->stato().relazione, componiRelazione(*finestra_));
        EXPECT_TRUE(registro_->mostrati.empty());
    }
}

// Text fields have no length limit: a text of 100,000 characters is read whole by the computation
// and stands whole in its report line.
TEST_F(Finestra, FieldsKeepTextsOfAnyLengthIntoTheReport) {
    const int lunghezza = 100000;
    const struct {
        const char* nome;
        QString testo;
        const char* prima; // the report line around the text
        const char* dopo;
    } campi[] = {
        {"titolo", QString(lunghezza, u'T'), "", ""},
        {"nomerid", QString(lunghezza, u'R'), "Riduttore : ", ""},
        {"nomemot", QString(lunghezza, u'M'), "Motore : ", ""},
        {"massa", QString(lunghezza - 3, u' ') + "150", "Massa = ", " kg"},
    };
    for (const auto& c : campi)
        campo(c.nome)->setText(c.testo);
    calcola();
    EXPECT_TRUE(registro_->mostrati.empty());
    for (const Risultato& r : risultatiPredefiniti)
        EXPECT_EQ(testo(r.nome), r.testo) << r.nome;
    const std::string& relazione = finestra_->stato().relazione;
    for (const auto& c : campi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(testo(c.nome).size(), lunghezza);
        const std::string riga = "\r\n" + (c.prima + c.testo + c.dopo).toStdString() + "\r\n";
        EXPECT_NE(relazione.find(riga), std::string::npos);
    }
}

// As a field store the window hands out views of the texts it has read: all of them stay as read
// while the user types, until that field is read again.
TEST_F(Finestra, FieldTextsReadStayAsReadUntilTheFieldIsReadAgain) {
    const Campi& campi = *finestra_;
    std::array<std::string_view, numeroCampi> letti;
    for (const DefinizioneCampo& d : definizioni)
        letti[static_cast<std::size_t>(d.campo)] = campi.testo(d.campo);
    QTest::keyClicks(campo("massa"), "7");
    campo("nomemot")->setText("Brushless 3 kW, un testo più lungo di quello di prima");
    for (const DefinizioneCampo& d : definizioni)
        EXPECT_EQ(letti[static_cast<std::size_t>(d.campo)], d.predefinito) << d.nome;
    EXPECT_EQ(campi.testo(Campo::massa), "1507");
    EXPECT_EQ(campi.testo(Campo::nomemot), "Brushless 3 kW, un testo più lungo di quello di prima");
}

// The report file goes to the home folder: HOME points at a folder of the test's own.
class SalvaRelazione : public Finestra {
protected:
    void SetUp() override {
        home_ = qgetenv("HOME");
        ASSERT_TRUE(cartella_.isValid());
        Finestra::SetUp();
    }
    void TearDown() override { qputenv("HOME", home_); }
    void salva() const { elemento<QAction>("menurelazione")->trigger(); }
    QString percorso() const { return QDir(cartella_.path()).filePath("relazione.txt"); }
    QByteArray contenuto() const {
        QFile file(percorso());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QByteArray home_;
    QTemporaryDir cartella_;
};

TEST_F(SalvaRelazione, SavesTheReportInTheHomeFolderAndConfirms) {
    qputenv("HOME", cartella_.path().toLocal8Bit());
    calcola();
    salva();
    EXPECT_EQ(contenuto().toStdString(), inWindows1252(finestra_->stato().relazione) + "\r\n");
    ASSERT_EQ(registro_->mostrati.size(), 1u);
    const Messaggio& m = registro_->mostrati[0];
    EXPECT_FALSE(m.critico);
    EXPECT_EQ(m.titolo, "KORVA");
    EXPECT_EQ(m.testo, "File salvato " + percorso());
}

// The report is built by a computation only: fields changed after it do not reach the file.
TEST_F(SalvaRelazione, SavingAgainAfterChangingTheFieldsWritesTheSameFile) {
    qputenv("HOME", cartella_.path().toLocal8Bit());
    calcola();
    salva();
    const QByteArray primo = contenuto();
    campo("massa")->setText("200");
    campo("titolo")->setText("Altro titolo");
    clicca("sceltave");
    salva();
    EXPECT_EQ(contenuto(), primo);
    EXPECT_EQ(registro_->mostrati.size(), 2u);
}

// Before the first computation the report is empty: the file holds the one line end the save adds.
TEST_F(SalvaRelazione, SavingBeforeTheFirstComputationWritesOneLineEnd) {
    qputenv("HOME", cartella_.path().toLocal8Bit());
    salva();
    EXPECT_EQ(contenuto(), QByteArray("\r\n"));
    ASSERT_EQ(registro_->mostrati.size(), 1u);
    EXPECT_FALSE(registro_->mostrati[0].critico);
    EXPECT_EQ(registro_->mostrati[0].testo, "File salvato " + percorso());
}

TEST_F(SalvaRelazione, FailingSaveShowsTheReasonAndNoConfirmation) {
    const QString mancante = QDir(cartella_.path()).filePath("mancante");
    qputenv("HOME", mancante.toLocal8Bit());
    calcola();
    salva();
    ASSERT_EQ(registro_->mostrati.size(), 1u);
    const Messaggio& m = registro_->mostrati[0];
    EXPECT_TRUE(m.critico);
    EXPECT_TRUE(m.testo.contains(QDir(mancante).filePath("relazione.txt")))
        << m.testo.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(mancante).filePath("relazione.txt")));
}

TEST_F(SalvaRelazione, RelativeHomeFolderIsRefusedWithItsReason) {
    qputenv("HOME", "casa");
    calcola();
    salva();
    ASSERT_EQ(registro_->mostrati.size(), 1u);
    const Messaggio& m = registro_->mostrati[0];
    EXPECT_TRUE(m.critico);
    EXPECT_EQ(m.testo, "La relazione non è stata salvata: la cartella home «casa» non è un "
                       "percorso assoluto");
    EXPECT_FALSE(QFile::exists("casa/relazione.txt"));
}

} // namespace
} // namespace korva::ui
