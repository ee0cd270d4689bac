#include "cli/csv_io.h"

#include "cli/testi.h"
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csv.h>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>

namespace korva::cli::csv {
namespace {

constexpr int rowTooBig = -1;

struct Reading {
    const RowHandler& row;
    Limits limits;
    std::vector<std::string> cells;
    std::size_t rowBytes = 0; // the cells of the row so far, with a byte for each separator
    std::size_t rows = 0;
    std::optional<int> tooBig{}; // CSV_ETOOBIG for a cell, rowTooBig for a row: the reading stops
    bool stopped = false;
};

// libcsv's callbacks: one at the end of each field, one at the end of each row.
void endOfField(void* data, std::size_t size, void* reading) {
    auto& r = *static_cast<Reading*>(reading);
    if (r.stopped)
        return;
    r.rowBytes += size + 1;
    if (size > r.limits.cellBytes || r.rowBytes > r.limits.rowBytes) {
        r.tooBig = size > r.limits.cellBytes ? CSV_ETOOBIG : rowTooBig;
        r.stopped = true;
        return;
    }
    r.cells.emplace_back(size == 0 ? "" : static_cast<const char*>(data), size);
}

void endOfRow(int, void* reading) {
    auto& r = *static_cast<Reading*>(reading);
    if (!r.stopped) {
        ++r.rows;
        r.stopped = !r.row(r.cells);
    }
    r.cells.clear();
    r.rowBytes = 0;
}

// Blanks belong to the field, as RFC 4180 has it: libcsv would trim them from unquoted fields.
int noBlanks(unsigned char) {
    return 0;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string malformed(std::string_view where, int error, Limits limits) {
    const std::string why =
        error == CSV_ENOMEM ? "memoria insufficiente"
        : error == CSV_ETOOBIG
            ? "una cella troppo lunga: al massimo " + std::to_string(limits.cellBytes) + " byte"
        : error == rowTooBig
            ? "una riga troppo lunga: al massimo " + std::to_string(limits.rowBytes) + " byte"
            : "virgolette fuori posto o non chiuse";
    return std::string(where) + ": CSV non valido (" + why + ")";
}

// The byte-order marks of the encodings a table is sometimes saved in, longest first.
constexpr struct {
    std::string_view mark;
    const char* encoding;
} otherEncodings[] = {
    {{"\xFF\xFE\0\0", 4}, "UTF-32 little endian"},
    {{"\0\0\xFE\xFF", 4}, "UTF-32 big endian"},
    {"\xFF\xFE", "UTF-16 little endian"},
    {"\xFE\xFF", "UTF-16 big endian"},
};

std::optional<std::string> notUtf8(std::string_view start) {
    for (const auto& e : otherEncodings)
        if (start.starts_with(e.mark))
            return std::string("riga 1: il file è in ") + e.encoding +
                   ": una tabella va salvata in UTF-8";
    return std::nullopt;
}

// The first line of data, with its line end (CR LF, LF or CR); all of it when it has none.
std::string_view firstLine(std::string_view data) {
    const auto end =
        std::find_if(data.begin(), data.end(), [](char c) { return c == '\r' || c == '\n'; });
    if (end == data.end())
        return data;
    const auto size = static_cast<std::size_t>(end - data.begin());
    return data.substr(0, size + (data.substr(size).starts_with("\r\n") ? 2 : 1));
}

} // namespace

std::optional<std::string> readRows(std::istream& in, char delimiter, const RowHandler& row,
                                    Limits limits) {
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return "memoria insufficiente";
    const std::unique_ptr<csv_parser, void (*)(csv_parser*)> freed(&parser, csv_free);
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    csv_set_space_func(&parser, noBlanks);

    Reading reading{row, limits, {}};
    std::array<char, 1 << 16> chunk;
    std::size_t lines = 0;
    char last = '\0'; // the last byte of the line fed before
    for (bool first = true; !reading.stopped && in; first = false) {
        in.read(chunk.data(), chunk.size());
        if (in.bad())
            return "errore di lettura: " + motivoErrore(errno);
        std::string_view data(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (first) {
            if (auto e = notUtf8(data))
                return e;
            if (data.starts_with(byteOrderMark))
                data.remove_prefix(byteOrderMark.size());
        }
        // One line at a time, so that each error names its line and no cell or row passes its
        // limit by more than one chunk before the reading stops.
        while (!data.empty() && !reading.stopped) {
            const std::string_view line = firstLine(data);
            data.remove_prefix(line.size());
            const auto where = [&] {
                return "riga " + std::to_string(lines + 1);
            };
            if (reading.rows == 0 && line.find('\0') != std::string_view::npos)
                return where() + ": l'intestazione contiene byte nulli: una tabella va salvata in "
                                 "UTF-8 (forse il file è in UTF-16 o UTF-32)";
            if (csv_parse(&parser, line.data(), line.size(), endOfField, endOfRow, &reading) !=
                line.size())
                return malformed(where(), csv_error(&parser), limits);
            if (!reading.tooBig && parser.entry_pos > limits.cellBytes)
                reading.tooBig = CSV_ETOOBIG;
            else if (!reading.tooBig && reading.rowBytes + parser.entry_pos + 1 > limits.rowBytes)
                reading.tooBig = rowTooBig;
            if (reading.tooBig)
                return malformed(where(), *reading.tooBig, limits);
            // A line of LF alone after a CR is the end of a CR LF that two chunks split.
            const char end = line.back();
            lines += end == '\r' || (end == '\n' && (line.size() > 1 || last != '\r')) ? 1 : 0;
            last = end;
        }
    }
    if (!reading.stopped && csv_fini(&parser, endOfField, endOfRow, &reading) != 0)
        return malformed("alla fine del file", csv_error(&parser), limits);
    return std::nullopt;
}

std::optional<std::string> readFile(const std::string& path, char delimiter,
                                    const RowHandler& row) {
    // The path is UTF-8: so Windows opens the file by its UTF-16 name, and Linux takes its bytes
    // as they are.
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())),
                     std::ios::binary);
    const std::string name = mostrabile(path);
    if (!in)
        return "Impossibile leggere " + name + ": " + motivoErrore(errno);
    if (auto malformed = readRows(in, delimiter, row))
        return name + ", " + *malformed;
    return std::nullopt;
}

std::string delimiterHint(std::string_view header, char delimiter) {
    const char other = delimiter == ';' ? ',' : ';';
    if (header.find(other) == std::string_view::npos)
        return "";
    return std::string("; le celle sono lette separate da «") + delimiter + "»: --csv=" + other +
           " le separa con «" + other + "»";
}

void appendCell(std::string& line, std::string_view cell, char delimiter) {
    const auto special = [delimiter](char c) {
        return c == delimiter || c == '"' || c == '\r' || c == '\n';
    };
    const bool quoted = std::any_of(cell.begin(), cell.end(), special) ||
                        (!cell.empty() && (isBlank(cell.front()) || isBlank(cell.back())));
    if (!quoted) {
        line += cell;
        return;
    }
    const std::size_t start = line.size();
    line.resize(start + csv_write(nullptr, 0, cell.data(), cell.size()));
    csv_write(line.data() + start, line.size() - start, cell.data(), cell.size());
}

} // namespace korva::cli::csv
