// Writes a Windows icon file of 16-colour pictures, one image for each picture given (opaque, of
// at most 16 colours):
//     korva-ico ui/resources/korva.ico ui/resources/korva_32.xpm ui/resources/korva_16.xpm
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QList>
#include <cstdio>

namespace {

constexpr int colori = 16;

// One image of the icon: the bitmap header, 16 palette entries, the 4-bit colour rows and the
// 1-bit mask rows (all clear: the picture is opaque), both bottom up, each row padded to four
// bytes. Empty for a picture with transparent parts or more than 16 colours.
QByteArray immagine(const QImage& figura) {
    const QImage argb = figura.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> tavolozza;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb c = argb.pixel(x, y);
            if (qAlpha(c) != 255)
                return {};
            if (!tavolozza.contains(c))
                tavolozza.append(c);
        }
    if (tavolozza.size() > colori)
        return {};
    const int rigaColori = (argb.width() * 4 + 31) / 32 * 4;
    const int rigaMaschera = (argb.width() + 31) / 32 * 4;
    QByteArray dati;
    QDataStream s(&dati, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint32(40) << qint32(argb.width()) << qint32(2 * argb.height()) << quint16(1)
      << quint16(4) << quint32(0) << quint32((rigaColori + rigaMaschera) * argb.height())
      << qint32(0) << qint32(0) << quint32(colori) << quint32(0);
    for (int i = 0; i < colori; ++i) {
        const QRgb c = i < tavolozza.size() ? tavolozza[i] : 0;
        s << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    }
    for (int y = argb.height() - 1; y >= 0; --y) {
        QByteArray riga(rigaColori, '\0');
        for (int x = 0; x < argb.width(); ++x) {
            const auto indice = tavolozza.indexOf(argb.pixel(x, y));
            riga[x / 2] = char(riga[x / 2] | (x % 2 ? indice : indice << 4));
        }
        dati += riga;
    }
    return dati + QByteArray(rigaMaschera * argb.height(), '\0');
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: korva-ico FILE.ico FIGURA...\n");
        return 2;
    }
    QList<QByteArray> immagini;
    QList<QSize> lati;
    for (int i = 2; i < argc; ++i) {
        const QImage figura(QString::fromLocal8Bit(argv[i]));
        immagini.append(immagine(figura));
        lati.append(figura.size());
        if (figura.isNull() || figura.width() > 255 || figura.height() > 255 ||
            immagini.last().isEmpty()) {
            std::fprintf(stderr, "%s: non è una figura opaca di al più 16 colori e 255 pixel\n",
                         argv[i]);
            return 1;
        }
    }
    QByteArray icona;
    QDataStream s(&icona, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint16(0) << quint16(1) << quint16(immagini.size());
    quint32 posizione = 6 + 16 * immagini.size();
    for (int i = 0; i < immagini.size(); ++i) {
        s << quint8(lati[i].width()) << quint8(lati[i].height()) << quint8(colori) << quint8(0)
          << quint16(1) << quint16(4) << quint32(immagini[i].size()) << posizione;
        posizione += immagini[i].size();
    }
    for (const QByteArray& dati : immagini)
        icona += dati;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(icona) != icona.size()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
