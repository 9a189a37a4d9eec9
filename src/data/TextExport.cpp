/*
 * Writes a table as plain text: a line of column names, then one line per record, each ended by CR
 * LF. One string serves as the buffer for each line in turn. A number that is not finite stops the
 * export with an error, and the lines already sent to the stream stay there.
 */
#include "data/TextExport.h"

#include "core/ReportFormat.h"
#include "data/TableRules.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kolpex {

void writeTextExport(const DataTable& table, std::ostream& out) {
    const int nc = table.columnCount();
    std::string line;
    for (int c = 0; c < nc; ++c) {
        line += table.column(c).name;
        line += ' ';
    }
    line += "\r\n";
    out << line;
    const std::int64_t nr = table.rowCount();
    for (std::int64_t r = 0; r < nr; ++r) {
        const std::vector<Cell> cells = table.row(r);
        line.clear();
        for (const Cell& cell : cells) {
            if (const auto* v = std::get_if<double>(&cell)) {
                // The cell's distance from the start of the row is its column index.
                if (!std::isfinite(*v))
                    refuseNonFiniteCell(table.column(static_cast<int>(&cell - cells.data())).name, r);
                // A file is read on other machines: its numbers always take a point.
                std::string number = General(*v);
                std::replace(number.begin(), number.end(), generalDecimalSeparator(), '.');
                line += number;
                line += "  ";
            } else if (const auto* s = std::get_if<std::string>(&cell)) {
                line += *s;
                line += "  ";
            } else {
                // A null cell is written as a lone point, so it still holds its place in the line.
                line += ". ";
            }
        }
        line += "\r\n";
        out << line;
    }
}

} // namespace kolpex
