#include "cli/csv_io.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csv.h>
#include <fstream>
#include <istream>
#include <memory>
#include <system_error>

namespace korva::cli::csv {
namespace {

struct Reading {
    const RowHandler& row;
    std::vector<std::string> cells;
    bool stopped = false;
};

// libcsv's callbacks: one at the end of each field, one at the end of each row.
void endOfField(void* data, std::size_t size, void* reading) {
    auto& r = *static_cast<Reading*>(reading);
    if (!r.stopped)
        r.cells.emplace_back(size == 0 ? "" : static_cast<const char*>(data), size);
}

void endOfRow(int, void* reading) {
    auto& r = *static_cast<Reading*>(reading);
    if (!r.stopped)
        r.stopped = !r.row(r.cells);
    r.cells.clear();
}

// Blanks belong to the field, as RFC 4180 has it: libcsv would trim them from unquoted fields.
int noBlanks(unsigned char) {
    return 0;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t linesIn(std::string_view s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
}

std::string malformed(std::string_view where, int error) {
    const char* why = error == CSV_ENOMEM    ? "memoria insufficiente"
                      : error == CSV_ETOOBIG ? "una cella troppo lunga"
                                             : "virgolette fuori posto o non chiuse";
    return std::string(where) + ": CSV non valido (" + why + ")";
}

} // namespace

std::optional<std::string> readRows(std::istream& in, char delimiter, const RowHandler& row) {
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return "memoria insufficiente";
    const std::unique_ptr<csv_parser, void (*)(csv_parser*)> freed(&parser, csv_free);
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    csv_set_space_func(&parser, noBlanks);

    Reading reading{row, {}};
    std::array<char, 1 << 16> chunk;
    std::size_t lines = 0;
    for (bool first = true; !reading.stopped && in; first = false) {
        in.read(chunk.data(), chunk.size());
        if (in.bad())
            return "errore di lettura: " + std::generic_category().message(errno);
        std::string_view data(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (first && data.starts_with(byteOrderMark))
            data.remove_prefix(byteOrderMark.size());
        const std::size_t done =
            csv_parse(&parser, data.data(), data.size(), endOfField, endOfRow, &reading);
        if (done != data.size())
            return malformed("riga " + std::to_string(lines + linesIn(data.substr(0, done)) + 1),
                             csv_error(&parser));
        lines += linesIn(data);
    }
    if (!reading.stopped && csv_fini(&parser, endOfField, endOfRow, &reading) != 0)
        return malformed("alla fine del file", csv_error(&parser));
    return std::nullopt;
}

std::optional<std::string> readFile(const std::string& path, char delimiter,
                                    const RowHandler& row) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "Impossibile leggere " + path + ": " + std::generic_category().message(errno);
    if (auto malformed = readRows(in, delimiter, row))
        return path + ", " + *malformed;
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
    const char special[] = {delimiter, '"', '\r', '\n'};
    const bool quoted = cell.find_first_of(special, 0, sizeof special) != std::string_view::npos ||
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
