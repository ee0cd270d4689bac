// Writes the pictures of XPM files as one Windows icon file, each as a 16-colour image with its
// transparency mask, in the order given: the Win32 program's icons are made so from the Qt
// program's XPM files.
//     korva-ico win32/resources/korva.ico ui/resources/korva_32.xpm ui/resources/korva_16.xpm
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QtEndian>
#include <cstdio>

namespace {

void aggiungi16(QByteArray& b, quint16 v) {
    const quint16 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 2);
}

void aggiungi32(QByteArray& b, quint32 v) {
    const quint32 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 4);
}

// One icon image: BITMAPINFOHEADER with twice the height (colour rows, then mask rows), the
// 16-entry palette, the 4-bit colour rows and the 1-bit mask rows, bottom row first, each row
// padded to four bytes. Transparent pixels have colour 0 and a set mask bit.
QByteArray immagine(const QImage& xpm, QString& errore) {
    const QImage figura = xpm.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> tavolozza;
    for (int y = 0; y < figura.height(); ++y)
        for (int x = 0; x < figura.width(); ++x)
            if (const QRgb c = figura.pixel(x, y); qAlpha(c) == 255 && !tavolozza.contains(c))
                tavolozza << c;
    if (tavolozza.size() > 15) {
        errore = "più di 15 colori";
        return {};
    }
    tavolozza.prepend(qRgb(0, 0, 0)); // under the transparent pixels
    const int w = figura.width(), h = figura.height();
    const int rigaColore = (w * 4 + 31) / 32 * 4, rigaMaschera = (w + 31) / 32 * 4;

    QByteArray b;
    aggiungi32(b, 40);
    aggiungi32(b, w);
    aggiungi32(b, 2 * h);
    aggiungi16(b, 1);
    aggiungi16(b, 4);
    aggiungi32(b, 0);
    aggiungi32(b, (rigaColore + rigaMaschera) * h);
    aggiungi32(b, 0);
    aggiungi32(b, 0);
    aggiungi32(b, 16);
    aggiungi32(b, 0);
    for (int i = 0; i < 16; ++i) {
        const QRgb c = i < tavolozza.size() ? tavolozza[i] : qRgb(0, 0, 0);
        b.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray riga(rigaColore, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb c = figura.pixel(x, y);
            const int indice = qAlpha(c) == 255 ? tavolozza.indexOf(c) : 0;
            riga[x / 2] = char(riga[x / 2] | (x % 2 ? indice : indice << 4));
        }
        b += riga;
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray riga(rigaMaschera, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(figura.pixel(x, y)) != 255)
                riga[x / 8] = char(riga[x / 8] | (0x80 >> (x % 8)));
        b += riga;
    }
    return b;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: korva-ico FILE.ico FILE.xpm...\n");
        return 2;
    }
    QList<QImage> figure;
    QList<QByteArray> immagini;
    for (int k = 2; k < argc; ++k) {
        const QImage figura(QString::fromLocal8Bit(argv[k]), "XPM");
        QString errore = figura.isNull() ? "non si legge" : "";
        const QByteArray dati = errore.isEmpty() ? immagine(figura, errore) : QByteArray();
        if (!errore.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", argv[k], qPrintable(errore));
            return 1;
        }
        figure << figura;
        immagini << dati;
    }

    // ICONDIR, then one ICONDIRENTRY for each image, then the images.
    QByteArray ico;
    aggiungi16(ico, 0);
    aggiungi16(ico, 1);
    aggiungi16(ico, quint16(immagini.size()));
    quint32 posizione = 6 + 16 * quint32(immagini.size());
    for (qsizetype i = 0; i < immagini.size(); ++i) {
        ico.append(char(figure[i].width())).append(char(figure[i].height()));
        ico.append(char(16)).append('\0');
        aggiungi16(ico, 1);
        aggiungi16(ico, 4);
        aggiungi32(ico, quint32(immagini[i].size()));
        aggiungi32(ico, posizione);
        posizione += quint32(immagini[i].size());
    }
    for (const QByteArray& dati : immagini)
        ico += dati;

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
