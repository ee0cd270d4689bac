#pragma once
// What korva-cli shows of the text it was given (arguments, paths, cells), and the check that what
// it wrote has reached its file.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace korva::cli {

// testo as a message shows it: control characters (C0, DEL, C1) and bytes that are not UTF-8
// escaped, "\x1B", "\u009B", so that no text given to the program acts on the terminal.
std::string mostrabile(std::string_view testo);

// «testo», escaped.
std::string traVirgolette(std::string_view testo);

// The first control character of testo other than tab, CR and LF, in the escaped form.
std::optional<std::string> carattereDiControllo(std::string_view testo);

// Flushes out. When something written to it was lost, writes on err why (cosa: what was lost) and
// returns false.
bool scritto(std::ostream& out, std::ostream& err, std::string_view cosa);

} // namespace korva::cli
