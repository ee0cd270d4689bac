// Draws the logo banner of the About window, a pinion on its rack followed by the lettering
// "KORVA", and writes it as a baseline JPEG of 886 x 177 pixels, 24 bits per pixel:
//     korva-logo ui/resources/logo.jpg
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>

namespace {

const QColor blu(0x1f, 0x3a, 0x6e);
const QColor rosso(0xc8, 0x1e, 0x2d);

// A spur gear: teeth as trapezoids between the root and the tip circle, a hole in the hub.
QPainterPath ingranaggio(QPointF centro, double raggioPiede, double raggioTesta, int denti) {
    QPolygonF profilo;
    const double passo = 2 * M_PI / denti;
    for (int k = 0; k < denti; ++k) {
        const double a = k * passo;
        profilo << centro + raggioPiede * QPointF(qCos(a), qSin(a))
                << centro + raggioTesta * QPointF(qCos(a + 0.25 * passo), qSin(a + 0.25 * passo))
                << centro + raggioTesta * QPointF(qCos(a + 0.5 * passo), qSin(a + 0.5 * passo))
                << centro + raggioPiede * QPointF(qCos(a + 0.75 * passo), qSin(a + 0.75 * passo));
    }
    QPainterPath ruota;
    ruota.addPolygon(profilo);
    ruota.closeSubpath();
    QPainterPath mozzo;
    mozzo.addEllipse(centro, 0.3 * raggioPiede, 0.3 * raggioPiede);
    return ruota.subtracted(mozzo);
}

// The rack under the pinion: a bar with teeth on its top side, pitch as the pinion's.
QPainterPath cremagliera(double sinistra, double destra, double cima, double passo) {
    QPainterPath barra;
    barra.addRect(QRectF(sinistra, cima + 10, destra - sinistra, 14));
    for (double x = sinistra; x + passo <= destra; x += passo) {
        QPainterPath dente;
        dente.moveTo(x + 0.1 * passo, cima + 10.5);
        dente.lineTo(x + 0.3 * passo, cima);
        dente.lineTo(x + 0.6 * passo, cima);
        dente.lineTo(x + 0.8 * passo, cima + 10.5);
        dente.closeSubpath();
        barra = barra.united(dente);
    }
    return barra;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: korva-logo FILE.jpg\n");
        return 2;
    }
    QImage logo(886, 177, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    const QPointF centro(92, 78);
    const double piede = 56, testa = 68;
    const int denti = 14;
    p.setBrush(blu);
    p.drawPath(ingranaggio(centro, piede, testa, denti));
    p.setBrush(rosso);
    p.drawEllipse(centro, 9.0, 9.0);
    p.setBrush(blu);
    p.drawPath(
        cremagliera(12, 176, centro.y() + testa + 1, 2 * M_PI * 0.5 * (piede + testa) / denti));

    QFont lettere("Liberation Sans");
    lettere.setStyleHint(QFont::SansSerif);
    lettere.setBold(true);
    lettere.setPixelSize(150);
    lettere.setLetterSpacing(QFont::AbsoluteSpacing, 14);
    p.setFont(lettere);
    p.setPen(blu);
    p.drawText(QRectF(210, 0, 660, 150), Qt::AlignLeft | Qt::AlignVCenter, "KORVA");
    p.fillRect(QRectF(214, 150, 650, 8), rosso);
    p.end();

    QImageWriter scrittore(argv[1], "jpeg");
    scrittore.setQuality(92);
    scrittore.setProgressiveScanWrite(false);
    scrittore.setOptimizedWrite(false);
    if (!scrittore.write(logo)) {
        std::fprintf(stderr, "korva-logo: %s\n", qPrintable(scrittore.errorString()));
        return 1;
    }
    return 0;
}
