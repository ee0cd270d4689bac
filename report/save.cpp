#include "report/save.h"

#include "report/codepage.h"

#include <QDir>
#include <QSaveFile>
#include <QStringConverter>

namespace korva {
namespace {

QByteArray inCodePage(std::string_view testo) {
#ifdef _WIN32
    // The system's ANSI code page.
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size())));
#else
    const std::string byte = inWindows1252(testo);
    return QByteArray(byte.data(), static_cast<qsizetype>(byte.size()));
#endif
}

} // namespace

std::string percorsoRelazione() {
#ifdef _WIN32
    return "c:\\relazione.txt";
#else
    return QDir(QDir::homePath()).filePath(QStringLiteral("relazione.txt")).toStdString();
#endif
}

Salvataggio salvaRelazione(std::string_view relazione, const std::string& percorso) {
    QSaveFile file(QString::fromStdString(percorso));
    const QByteArray contenuto = inCodePage(relazione) + "\r\n";
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString().toStdString()};
    // A full disk first shortens a write without an error; the next write gives the reason.
    for (qint64 scritti = 0; scritti < contenuto.size();) {
        const qint64 n = file.write(contenuto.constData() + scritti, contenuto.size() - scritti);
        if (n <= 0)
            return {false, file.errorString().toStdString()};
        scritti += n;
    }
    if (!file.commit())
        return {false, file.errorString().toStdString()};
    return {true, {}};
}

} // namespace korva
