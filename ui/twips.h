#pragma once
// Window layouts are kept in twips, as their tables give them, and turned into logical pixels
// here only: 15 twips to a logical pixel (1440 to the logical inch at 96 per inch).

#include <QRect>

namespace korva::ui {

inline constexpr int twipsPerPixel = 15;

// The nearest whole pixel; layouts hold no negative twips.
inline constexpr int pixel(int twips) {
    return (2 * twips + twipsPerPixel) / (2 * twipsPerPixel);
}

// Each of left, top, width and height rounded on its own, as the table gives them.
inline QRect pixel(const QRect& twips) {
    return {pixel(twips.x()), pixel(twips.y()), pixel(twips.width()), pixel(twips.height())};
}

} // namespace korva::ui
