#include "ui/resources/korva_16.xpm"
#include "ui/resources/korva_32.xpm"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// The Windows icon file holds the main window's two icons pixel for pixel, in 16 colours; it is
// made from them (korva-ico) and is stale once either changes.
TEST(IconaWindows, HoldsTheWindowsIconInBothSizes) {
    const QString percorso = QStringLiteral(KORVA_RISORSE "/korva.ico");
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray icona = file.readAll();
    QImageReader lettore(percorso);
    std::vector<QImage> immagini;
    do
        immagini.push_back(lettore.read());
    while (lettore.jumpToNextImage());
    ASSERT_EQ(immagini.size(), 2u) << lettore.errorString().toStdString();
    const char* const* const figure[] = {korva_32, korva_16};
    for (std::size_t i = 0; i < immagini.size(); ++i) {
        SCOPED_TRACE(i);
        const QImage attesa = QImage(figure[i]).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(attesa.isNull());
        // The directory entry: 16 colours at byte 2, 4 bits a pixel at byte 6.
        const QByteArray voce = icona.mid(6 + 16 * int(i), 16);
        ASSERT_EQ(voce.size(), 16);
        EXPECT_EQ(voce[2], 16);
        EXPECT_EQ(voce[6], 4);
        EXPECT_EQ(immagini[i].convertToFormat(QImage::Format_ARGB32), attesa);
    }
}

} // namespace
