#pragma once
// The 26 fields of the main window: each quantity lives only as the text of its field. The window,
// korva-cli and the tests each hold those texts behind the same field store; the compute command
// reads inputs from it and writes results back into it, and the report copies its texts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korva {

// Inputs, then the free descriptions, then the results in the order the compute command writes
// them.
enum class Campo : std::uint8_t {
    massa,
    forzaest,
    attrito,
    velocità,
    accmassima,
    accint,
    corsa,
    rendimento,
    rapprid,
    giuocorid,
    cmaxrid,
    inerziarid,
    dpignone,
    titolo,
    nomerid,
    nomemot,
    velocitàmot,
    coppianommot,
    coppiamaxmot,
    inerziamot,
    copbilanc,
    rappinerzie,
    taccmax,
    corsaacc,
    gpig,
    tempotot,
};

inline constexpr std::size_t numeroCampi = 26;

enum class Ruolo : std::uint8_t { ingresso, testo, risultato };

struct DefinizioneCampo {
    Campo campo;
    std::string_view nome; // the field's name, as the window's element is called
    Ruolo ruolo;
    std::string_view predefinito; // default text, written with the decimal comma
    std::string_view didascalia;  // the caption the window shows beside the field
};

// The fields in the order of Campo.
extern const std::array<DefinizioneCampo, numeroCampi> definizioni;

const DefinizioneCampo& definizione(Campo c);
std::optional<Campo> campoDaNome(std::string_view nome);

// The default text with the given decimal separator in place of the comma.
std::string testoPredefinito(Campo c, char separatore);

// The field store: the text of each field, read and replaced whole.
class Campi {
public:
    virtual ~Campi() = default;
    virtual std::string testo(Campo c) const = 0;
    virtual void scrivi(Campo c, const std::string& testo) = 0;
};

// A field store over plain strings, starting from the default texts.
class CampiInMemoria final : public Campi {
public:
    explicit CampiInMemoria(char separatore);
    std::string testo(Campo c) const override { return testi_[indice(c)]; }
    void scrivi(Campo c, const std::string& testo) override { testi_[indice(c)] = testo; }

private:
    static std::size_t indice(Campo c) { return static_cast<std::size_t>(c); }
    std::array<std::string, numeroCampi> testi_;
};

// The values the main window owns beside its fields.
struct Stato {
    std::int16_t direzione = 0; // 0 horizontal motion, 1 lifting
    float attritoeff = 0;       // the factor by which the load's weight enters the forces
    std::string relazione;      // the report of the last completed computation
};

} // namespace korva
