#include "command/command.h"

#include "report/report.h"

namespace korva {

Esito scegliMotore(Campi& campi, Stato& stato, char separatore,
                   const std::function<void(const Avviso&)>& avvisa) {
    Esito esito = dimensiona(campi, stato, separatore);
    if (std::holds_alternative<Guasto>(esito))
        return esito;
    if (const auto* avviso = std::get_if<Avviso>(&esito))
        avvisa(*avviso);
    componiRelazione(campi, stato.relazione);
    return esito;
}

} // namespace korva
