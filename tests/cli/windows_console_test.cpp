#include "cli/windows_console.h"

#include <gtest/gtest.h>
#include <ostream>

namespace korva::cli {
namespace {

// What a console is handed, one write after another.
struct Console {
    std::wstring testo;
    int scritture = 0;
    ConsoleBuffer buffer{[this](std::wstring_view t) {
        testo += t;
        ++scritture;
        return true;
    }};
};

struct Caso {
    std::string utf8;
    std::wstring utf16;
};

// Written whole, then flushed; a malformed sequence is one replacement character.
TEST(WindowsConsole, ShowsTheTextAsUtf16) {
    const Caso casi[] = {
        {"velocitàmot=3978,991\n«abc» ž €",
         L"velocit\u00E0mot=3978,991\n\u00ABabc\u00BB \u017E \u20AC"},
        {"a\xFFz", L"a\uFFFDz"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.utf8);
        Console console;
        std::ostream out(&console.buffer);
        out << c.utf8 << std::flush;
        EXPECT_EQ(console.testo, c.utf16);
    }
}

// A flush can fall inside a character: its first bytes wait for the rest, never shown as two
// wrong characters.
TEST(WindowsConsole, ACharacterCutByAFlushWaitsForItsLastBytes) {
    const Caso casi[] = {{"àx", L"\u00E0x"}, {"€x", L"\u20ACx"}, {"😀x", L"\U0001F600x"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.utf8);
        Console console;
        std::ostream out(&console.buffer);
        for (const char byte : c.utf8)
            out << byte << std::flush;
        EXPECT_EQ(console.testo, c.utf16);
    }
}

TEST(WindowsConsole, ACutCharacterAtTheEndIsShownWhenTheBufferCloses) {
    std::wstring testo;
    {
        ConsoleBuffer buffer([&](std::wstring_view t) {
            testo += t;
            return true;
        });
        std::ostream out(&buffer);
        out << "a\xE2\x82" << std::flush;
        EXPECT_EQ(testo, L"a");
    }
    EXPECT_EQ(testo, L"a\uFFFD");
}

// Byte by byte, a long text is handed on each time the buffer fills, cut inside a character.
TEST(WindowsConsole, ALongOutputIsHandedOnInPiecesAndLosesNothing) {
    Console console;
    std::ostream out(&console.buffer);
    for (int k = 0; k < 5000; ++k)
        for (const char byte : std::string("€"))
            out.put(byte);
    out.flush();
    EXPECT_EQ(console.testo, std::wstring(5000, L'\u20AC'));
    EXPECT_GT(console.scritture, 1);
}

} // namespace
} // namespace korva::cli
