#include "ui/application.h"

#include <QLibraryInfo>

namespace korva::ui {
namespace {

char nomeProgramma[] = "korva";

} // namespace

Applicazione::Applicazione(int argc, char** argv)
    : argv_{argc > 0 && argv[0] ? argv[0] : nomeProgramma, nullptr}
    , qt_(argc_, argv_) {
    // Without the translation (qt6-translations-l10n) Qt's texts stay English.
    if (traduzione_.load(QStringLiteral("qtbase_it"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traduzione_);
}

} // namespace korva::ui
