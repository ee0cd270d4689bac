#include "ui/info.h"

#include "ui/twips.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QStyle>

namespace korva::ui {
namespace {

// A run of blanks wider than any credit box: the wrap then puts the item after it on a line of
// its own, while the text stays one string.
QString unaPerRiga(const QStringList& voci) {
    return voci.join(QString(100, u' '));
}

struct Etichetta {
    const char* nome;
    QRect twips;
    QString testo;
};

const Etichetta etichette[] = {
    {"Label1(1)",
     {480, 1560, 4815, 495},
     "Progettazione di macchine automatiche e dimensionamento degli azionamenti elettrici."},
    {"Label1(0)",
     {1080, 2160, 3855, 495},
     unaPerRiga({"Dott. Ing. Nome Cognome", "Albo degli Ingegneri n. 0000"})},
    {"Label1(2)",
     {1320, 2880, 3852, 852},
     unaPerRiga({"Via dell'Esempio 1 - 00000 Paese (XX)", "www.korva.example", "info@korva.example",
                 "Cell. +39 000 000 0000"})},
};

QFont carattere() {
    QFont f;
    f.setFamilies({"Arial", "Liberation Sans"});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9.6);
    f.setWeight(QFont::Normal);
    return f;
}

} // namespace

Info::Info()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("info");
    setWindowTitle("Informazioni su KORVA V2.0 - 2012");
    QIcon icona;
    icona.addFile(":/icone/italia_32.xpm");
    icona.addFile(":/icone/italia_16.xpm");
    setWindowIcon(icona);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixel(5988), pixel(4020));
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);

    auto* logo = new QLabel(this);
    logo->setObjectName("Image1");
    logo->setGeometry(pixel(QRect(360, 120, 5295, 1095)));
    logo->setPixmap(QPixmap(":/immagini/logo.jpg"));
    logo->setScaledContents(true);
    logo->setFocusPolicy(Qt::NoFocus);

    const QFont f = carattere();
    for (const Etichetta& e : etichette) {
        auto* l = new QLabel(e.testo, this);
        l->setObjectName(e.nome);
        l->setGeometry(pixel(e.twips));
        l->setTextFormat(Qt::PlainText);
        l->setFont(f);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setFocusPolicy(Qt::NoFocus);
    }
}

Info* mostraInformazioni() {
    static QPointer<Info> aperta;
    // A closed window is hidden at once and deleted later: it no longer counts as open.
    if (!aperta || !aperta->isVisible()) {
        aperta = new Info;
        if (const QScreen* schermo = QGuiApplication::primaryScreen())
            aperta->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                    aperta->size(), schermo->availableGeometry()));
        aperta->show();
    }
    // One the desktop has minimised comes back too.
    aperta->setWindowState(aperta->windowState() & ~Qt::WindowMinimized);
    aperta->raise();
    aperta->activateWindow();
    return aperta;
}

} // namespace korva::ui
