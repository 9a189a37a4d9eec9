#pragma once

#include "data/DataTable.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kolpex::test {

// The readable form of an example table: a header of column names, then one line per row, cells
// separated by commas (no quoting; example data hold no commas). A column is numeric when every
// non-empty cell reads as a number; an empty cell is null.
struct ExampleCsv {
    std::vector<ColumnDef> columns;
    std::vector<std::vector<Cell>> rows;
};

inline std::vector<std::string> splitCommas(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ','))
        out.push_back(cell);
    if (!line.empty() && line.back() == ',')
        out.emplace_back();
    return out;
}

inline bool readsAsNumber(const std::string& s, double& value) {
    if (s.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

inline ExampleCsv readExampleCsv(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::string line;
    std::getline(in, line);
    ExampleCsv csv;
    const auto names = splitCommas(line);
    std::vector<std::vector<std::string>> cells;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        auto c = splitCommas(line);
        c.resize(names.size());
        cells.push_back(std::move(c));
    }
    for (std::size_t j = 0; j < names.size(); ++j) {
        bool numeric = true;
        double v = 0;
        for (const auto& r : cells)
            if (!r[j].empty() && !readsAsNumber(r[j], v))
                numeric = false;
        csv.columns.push_back({names[j], numeric ? ColumnType::Numeric : ColumnType::Text, 30});
    }
    for (const auto& r : cells) {
        std::vector<Cell> row;
        for (std::size_t j = 0; j < names.size(); ++j) {
            double v = 0;
            if (r[j].empty())
                row.emplace_back(Null{});
            else if (csv.columns[j].type == ColumnType::Numeric && readsAsNumber(r[j], v))
                row.emplace_back(v);
            else
                row.emplace_back(r[j]);
        }
        csv.rows.push_back(std::move(row));
    }
    return csv;
}

} // namespace kolpex::test
