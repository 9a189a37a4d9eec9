#pragma once

#include "anova/WorkingFile.h"
#include "core/Extended.h"

#include <cstdint>
#include <map>
#include <vector>

namespace kolpex {

// A factor column read from the working file: each row's level as an integer code. Codes follow
// the order of the values (numbers numerically, texts byte by byte in the file's code page), so
// sorting rows by code sorts them by value; equal values share one code.
struct FactorLevels {
    std::vector<std::int32_t> code; // per table row (working record r holds row r - 1)
    std::int32_t levelCount = 0;
};

// The columns one run of the analysis needs, read from the working file in one pass over its
// records: the factors of the model as level codes, the responses as values.
struct WorkingColumns {
    std::map<int, FactorLevels> factors;            // by column position
    std::map<int, std::vector<Extended>> responses; // by column position; text slots read as 0
    std::map<int, bool> responseIsText;             // a response column holding text slots
};

WorkingColumns readWorkingColumns(const WorkingFile& file, const std::vector<int>& factorColumns,
                                  const std::vector<int>& responseColumns);

} // namespace kolpex
