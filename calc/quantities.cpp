#include "calc/quantities.h"

#include <algorithm>

namespace korva {

const std::array<DefinizioneCampo, numeroCampi> definizioni = {{
    {Campo::massa, "massa", Ruolo::ingresso, "150", "Massa"},
    {Campo::forzaest, "forzaest", Ruolo::ingresso, "0", "Forza esterna/lavoro"},
    {Campo::attrito, "attrito", Ruolo::ingresso, "0,05", "Coeff. d'attrito"},
    {Campo::velocità, "velocità", Ruolo::ingresso, "60", "Velocità max"},
    {Campo::accmassima, "accmassima", Ruolo::ingresso, "2,5", "Acc max"},
    {Campo::accint, "accint", Ruolo::ingresso, "1", "Acc di interpolazione"},
    {Campo::corsa, "corsa", Ruolo::ingresso, "1,2", "Corsa"},
    {Campo::rendimento, "rendimento", Ruolo::ingresso, "0,8", "Rendimento meccanico"},
    {Campo::rapprid, "rapprid", Ruolo::ingresso, "10", "Rapporto"},
    {Campo::giuocorid, "giuocorid", Ruolo::ingresso, "12", "Giuco riduttore"},
    {Campo::cmaxrid, "cmaxrid", Ruolo::ingresso, "70", "Coppia max in uscita"},
    {Campo::inerziarid, "inerziarid", Ruolo::ingresso, "0,000035",
     "Momento d'inerzia  in ingresso"},
    {Campo::dpignone, "dpignone", Ruolo::ingresso, "48", "Diametro pignone"},
    {Campo::titolo, "titolo", Ruolo::testo, "Descrizione", "Descrizione del calcolo"},
    {Campo::nomerid, "nomerid", Ruolo::testo, "Descrizione", "RIDUTTORE"},
    {Campo::nomemot, "nomemot", Ruolo::testo, "Descrizione", "MOTORE AZIONAMENTO"},
    {Campo::velocitàmot, "velocitàmot", Ruolo::risultato, "0", "Velocità rotazione"},
    {Campo::coppianommot, "coppianommot", Ruolo::risultato, "0", "Coppia nominale"},
    {Campo::coppiamaxmot, "coppiamaxmot", Ruolo::risultato, "0", "Coppia massima"},
    {Campo::inerziamot, "inerziamot", Ruolo::risultato, "0", "Momento d'inerzia rotore minimo"},
    {Campo::copbilanc, "copbilanc", Ruolo::risultato, "0", "Coppia bilanc. massa"},
    {Campo::rappinerzie, "rappinerzie", Ruolo::risultato, "0", "Rapporto inerziale"},
    {Campo::taccmax, "taccmax", Ruolo::risultato, "0", "Tempo acc max "},
    {Campo::corsaacc, "corsaacc", Ruolo::risultato, "0", "Corsa di acc max "},
    {Campo::gpig, "gpig", Ruolo::risultato, "0", "Giuoco tang. pignone"},
    {Campo::tempotot, "tempotot", Ruolo::risultato, "0", "Tempo per una corsa"},
}};

const DefinizioneCampo& definizione(Campo c) {
    return definizioni[static_cast<std::size_t>(c)];
}

std::optional<Campo> campoDaNome(std::string_view nome) {
    const auto it = std::find_if(definizioni.begin(), definizioni.end(),
                                 [nome](const DefinizioneCampo& d) { return d.nome == nome; });
    if (it == definizioni.end())
        return std::nullopt;
    return it->campo;
}

std::string testoPredefinito(Campo c, char separatore) {
    std::string testo(definizione(c).predefinito);
    std::replace(testo.begin(), testo.end(), ',', separatore);
    return testo;
}

CampiInMemoria::CampiInMemoria(char separatore) {
    for (const DefinizioneCampo& d : definizioni)
        testi_[indice(d.campo)] = testoPredefinito(d.campo, separatore);
}

} // namespace korva
