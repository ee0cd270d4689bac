#pragma once
// Window layouts are kept in twips, as their tables give them, and turned into pixels here only:
// 1440 twips to the logical inch, so 15 twips to a pixel at 96 dots per inch.

namespace korva::layout {

// A box: left and top edge from the container's top-left corner, width and height.
struct Twip {
    int left, top, width, height;
};

inline constexpr int twipsPerPollice = 1440;

// The nearest whole pixel at dpi dots per inch; layouts hold no negative twips.
constexpr int pixel(int twips, int dpi = 96) {
    return (2 * twips * dpi + twipsPerPollice) / (2 * twipsPerPollice);
}

// Each of left, top, width and height rounded on its own, as the table gives them.
constexpr Twip pixel(const Twip& t, int dpi = 96) {
    return {pixel(t.left, dpi), pixel(t.top, dpi), pixel(t.width, dpi), pixel(t.height, dpi)};
}

static_assert(pixel(15) == 1 && pixel(22) == 1 && pixel(23) == 2 && pixel(9552) == 637);
static_assert(pixel(12, 120) == 1 && pixel(9552, 144) == 955);

} // namespace korva::layout
