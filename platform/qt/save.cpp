#include "platform/platform.h"

#include <QDir>
#include <QSaveFile>

namespace korva {

std::string percorsoRelazione() {
    return QDir(QDir::homePath()).filePath(QStringLiteral("relazione.txt")).toStdString();
}

Salvataggio salvaRelazione(std::string_view relazione, const std::string& percorso) {
    QSaveFile file(QString::fromStdString(percorso));
    const std::string contenuto = inCodicePagina(relazione) + "\r\n";
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString().toStdString()};
    // A full disk first shortens a write without an error; the next write gives the reason.
    const auto dimensione = static_cast<qint64>(contenuto.size());
    for (qint64 scritti = 0; scritti < dimensione;) {
        const qint64 n = file.write(contenuto.data() + scritti, dimensione - scritti);
        if (n <= 0)
            return {false, file.errorString().toStdString()};
        scritti += n;
    }
    if (!file.commit())
        return {false, file.errorString().toStdString()};
    return {true, {}};
}

} // namespace korva
