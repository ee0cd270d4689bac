#pragma once
// Layouts are kept in twips, as they were drawn; this is the one conversion to logical pixels
// (Qt scales logical pixels on high-density screens).

namespace korva::ui {

inline constexpr int twipPerPixel = 15;

constexpr int pixel(int twip) {
    return (twip + twipPerPixel / 2) / twipPerPixel;
}

} // namespace korva::ui
