#include "ui/startup.h"

#include "report/locale.h"
#include "ui/info.h"
#include "ui/main_window.h"

namespace korva::ui {

void collegaInformazioni(FinestraPrincipale& finestra) {
    QObject::connect(&finestra, &FinestraPrincipale::informazioniRichieste, &finestra,
                     [] { mostraInformazioni(); });
}

std::unique_ptr<FinestraPrincipale> apriFinestraPrincipale() {
    // The user's decimal separator, read once here: the window writes and reads every number
    // with it.
    auto finestra = std::make_unique<FinestraPrincipale>(separatoreDelLocale());
    collegaInformazioni(*finestra);
    finestra->show();
    return finestra;
}

} // namespace korva::ui
