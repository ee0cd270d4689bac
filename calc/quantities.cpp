#include "calc/quantities.h"

#include <algorithm>

namespace korva {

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
