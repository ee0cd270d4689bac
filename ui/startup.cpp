#include "ui/startup.h"

#include "ui/info.h"
#include "ui/main_window.h"

namespace korva::ui {

void collegaInformazioni(FinestraPrincipale& finestra) {
    QObject::connect(&finestra, &FinestraPrincipale::informazioniRichieste, &finestra,
                     [] { mostraInformazioni(); });
}

} // namespace korva::ui
