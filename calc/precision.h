#pragma once
// The two precisions of the sizing steps as number types, so that a step reads as its formula.
// An operation follows C++'s own promotions: single with single, or with an integer constant, is
// a single-precision operation (rounded to single); any operation with a double operand, such as
// 9.81 or 4000000.0, is a double-precision one. singola() rounds a double to the nearest single
// where a step rounds. Every result is checked: a single must be finite and a double must round to
// a finite single, or FuoriIntervallo is thrown.

#include <cmath>
#include <compare>
#include <concepts>
#include <type_traits>

namespace korva {

struct FuoriIntervallo {};

// Below this magnitude a double rounds to a finite single (ties at it round up to infinity).
inline constexpr double limiteSingola = 0x1.ffffffp127;

template <std::floating_point T> class Numero {
public:
    Numero() = default;
    explicit Numero(T valore)
        : valore_(valore) {
        bool entro = std::isfinite(valore);
        if constexpr (std::is_same_v<T, double>)
            entro = std::fabs(valore) < limiteSingola;
        if (!entro)
            throw FuoriIntervallo{};
    }
    T valore() const { return valore_; }

private:
    T valore_ = 0;
};

using Singola = Numero<float>;
using Doppia = Numero<double>;

inline Singola singola(Doppia x) {
    return Singola(static_cast<float>(x.valore()));
}

template <typename T> inline constexpr bool numero = false;
template <typename T> inline constexpr bool numero<Numero<T>> = true;

// A number type with another or with a constant of the formula.
template <typename A, typename B>
concept Operandi = (numero<A> || numero<B>)&&(numero<A> ||
                                              std::is_arithmetic_v<A>)&&(numero<B> ||
                                                                         std::is_arithmetic_v<B>);

template <typename T> T valoreDi(Numero<T> x) {
    return x.valore();
}
template <typename K>
requires std::is_arithmetic_v<K> K valoreDi(K k) {
    return k;
}

template <typename A, typename B>
requires Operandi<A, B>
auto operator+(A a, B b) {
    return Numero(valoreDi(a) + valoreDi(b));
}
template <typename A, typename B>
requires Operandi<A, B>
auto operator-(A a, B b) {
    return Numero(valoreDi(a) - valoreDi(b));
}
template <typename A, typename B>
requires Operandi<A, B>
auto operator*(A a, B b) {
    return Numero(valoreDi(a) * valoreDi(b));
}
template <typename A, typename B>
requires Operandi<A, B>
auto operator/(A a, B b) {
    return Numero(valoreDi(a) / valoreDi(b));
}
template <typename A, typename B>
requires Operandi<A, B>
bool operator==(A a, B b) {
    return valoreDi(a) == valoreDi(b);
}
template <typename A, typename B>
requires Operandi<A, B> std::partial_ordering operator<=>(A a, B b) {
    return valoreDi(a) <=> valoreDi(b);
}

static_assert(std::is_same_v<decltype(1000 * Singola() * Singola()), Singola>);
static_assert(std::is_same_v<decltype(3.1415 * Singola()), Doppia>);
static_assert(std::is_same_v<decltype(Singola() / Doppia()), Doppia>);
static_assert(std::is_same_v<decltype(Doppia() / (60 * 360)), Doppia>);

} // namespace korva
