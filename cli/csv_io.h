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

// Appends cell to line, quoted when it holds the delimiter, a quote, CR or LF, or begins or ends
// with a blank (which lenient readers would drop).
void appendCell(std::string& line, std::string_view cell, char delimiter);

inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

} // namespace korva::cli::csv
