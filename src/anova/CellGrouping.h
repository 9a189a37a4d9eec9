#pragma once

#include "core/Extended.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kolpex {

// The cells of a set of factors: rows equal in every factor form one cell. Cell numbers follow the
// lexicographic order of the factors' level codes in the order the factors are given, which is
// the order a sort of the rows by those factors would leave the cells in; no row moves.
struct Grouping {
    std::vector<std::uint32_t> cell; // per row
    std::uint32_t cellCount = 0;     // cells holding at least one row
};

// `codes[k]` holds the level code (0 .. levelCounts[k] - 1) of factor k for each of `rows` rows.
// Cost O(rows · factors); a combination too sparse for a dense table falls back to an index sort.
Grouping groupRows(const std::vector<const std::int32_t*>& codes,
                   const std::vector<std::int32_t>& levelCounts, std::size_t rows);

// Per cell: the number of rows and the total of `values` over them.
struct CellTotals {
    std::vector<std::int64_t> count;
    std::vector<Extended> sum;
};
CellTotals cellTotals(const Grouping& grouping, const Extended* values);

} // namespace kolpex
