#pragma once
// The elements of the main window as data: kind, name, text, box in twips, colour and style, and
// the container each lies in. The window builds itself from this table, in its order.

#include "calc/quantities.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korva::ui {

enum class Tipo : std::uint8_t {
    etichetta,
    campo,
    cornice,
    opzione,
    linea,
    immagine,
    pulsante,
    scheda
};

// The container: the client area, the frame of the option buttons, the tab of the panel (whose
// boxes are measured from the panel's outer corner, tab strip included).
enum class Dove : std::uint8_t { finestra, inCornice, inScheda };

enum class Colore : std::uint8_t { normale, verde, blu, rosso, nero };

enum Stile : std::uint8_t { semplice = 0, grassetto = 1, piatto = 2 };

struct Twip {
    int left, top, width, height;
};

struct Elemento {
    Tipo tipo;
    std::string_view nome;      // empty for a text field: it is named after its quantity
    std::string_view testo;     // empty where it comes from campo
    std::optional<Campo> campo; // a text field's quantity, or the one a caption belongs to
    Twip twip;
    Colore colore;
    std::uint8_t stile;
    Dove dove;
};

inline constexpr std::size_t numeroElementi = 79;
extern const std::array<Elemento, numeroElementi> elementi;

std::string_view nomeDi(const Elemento& e);
// A field's default text with the given decimal separator, a caption, or the fixed text.
std::string testoDi(const Elemento& e, char separatore);

// The focusable elements in the order of the Tab key; the option pair is one stop.
inline constexpr std::array<std::string_view, 30> ordineFocus = {
    "massa",    "corsa",     "velocitàmot", "coppianommot", "coppiamaxmot", "inerziamot",
    "taccmax",  "corsaacc",  "rappinerzie", "calcolamot",   "SSTab1",       "titolo",
    "rapprid",  "giuocorid", "cmaxrid",     "inerziarid",   "dpignone",     "sceltaor",
    "sceltave", "tempotot",  "accmassima",  "gpig",         "velocità",     "forzaest",
    "attrito",  "nomerid",   "nomemot",     "copbilanc",    "rendimento",   "accint",
};

} // namespace korva::ui
