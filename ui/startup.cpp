#include "ui/startup.h"

#include "ui/info.h"
#include "ui/main_window.h"

#include <QLocale>

namespace korva::ui {

void collegaInformazioni(FinestraPrincipale& finestra) {
    QObject::connect(&finestra, &FinestraPrincipale::informazioniRichieste, &finestra,
                     [] { mostraInformazioni(); });
}

std::unique_ptr<FinestraPrincipale> apriFinestraPrincipale() {
    // The user's decimal separator, read once here: the window writes and reads every number
    // with it.
    const char separatore = QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
    auto finestra = std::make_unique<FinestraPrincipale>(separatore);
    collegaInformazioni(*finestra);
    finestra->show();
    return finestra;
}

} // namespace korva::ui
