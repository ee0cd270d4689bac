#pragma once
// CSV as RFC 4180 writes it, over libcsv: rows read from a stream in chunks (quoted fields,
// doubled quotes, CR LF or LF, blanks kept as part of the field, a leading UTF-8 byte-order mark
// dropped), and cells written with quotes where they need them.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korva::cli::csv {

// Called with the cells of each row in turn; returns false to stop reading.
using RowHandler = std::function<bool(const std::vector<std::string>& cells)>;

// Reads every row of in. Returns the reason when it stops on malformed CSV or a read error (in
// Italian, with the line), nothing when it reaches the end or the handler stops it.
std::optional<std::string> readRows(std::istream& in, char delimiter, const RowHandler& row);

// readRows() on the file at path; the reason names the file when it cannot be opened or read.
std::optional<std::string> readFile(const std::string& path, char delimiter, const RowHandler& row);

// When a header cell holds the other usual cell separator (';' or ','), the words that tell the
// user how the cells were split and what --csv would split them at; otherwise nothing.
std::string delimiterHint(std::string_view header, char delimiter);

// Appends cell to line, quoted when it holds the delimiter, a quote, CR or LF, or begins or ends
// with a blank (which lenient readers would drop).
void appendCell(std::string& line, std::string_view cell, char delimiter);

inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

} // namespace korva::cli::csv
