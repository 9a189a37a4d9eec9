/*
 * Numbers the cells formed by a set of factors and totals values over them without moving any row.
 * Each row's level codes are folded, factor by factor, into one integer id, and the ids are then
 * ranked into consecutive cell numbers. The resulting Grouping feeds cellTotals, which adds up
 * values given in the same row order.
 */
#include "anova/CellGrouping.h"

#include <algorithm>
#include <numeric>

namespace kolpex {

namespace {

// Largest number of combinations counted in a direct table; beyond it the ids are ranked by a sort.
std::uint64_t denseLimit(std::size_t rows) {
    // The floor is 1048576 entries, so 1000 rows use that, while 600000 rows allow 1200000.
    return std::max<std::uint64_t>(2 * static_cast<std::uint64_t>(rows), std::uint64_t{1} << 20);
}

// Renumbers ids in 0 .. space - 1 to 0 .. distinct - 1 keeping their order; returns `distinct`.
std::uint64_t rankIds(std::vector<std::uint64_t>& ids, std::uint64_t space, std::uint64_t limit) {
    if (space <= limit) {
        std::vector<std::uint32_t> rank(static_cast<std::size_t>(space), 0);
        for (const auto id : ids)
            rank[static_cast<std::size_t>(id)] = 1;
        std::uint32_t next = 0;
        // Turns presence marks into ranks in place, so each mark is read before being overwritten.
        // Ids {5, 2, 5} in a space of 6 become {1, 0, 1}, and 2 is returned.
        for (auto& r : rank) {
            const std::uint32_t present = r;
            r = next;
            next += present;
        }
        for (auto& id : ids)
            id = rank[static_cast<std::size_t>(id)];
        return next;
    }
    // Works on a copy because ids must stay in row order; memory here grows with the rows, not
    // with the space.
    std::vector<std::uint64_t> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (auto& id : ids)
        id = static_cast<std::uint64_t>(std::lower_bound(sorted.begin(), sorted.end(), id) - sorted.begin());
    return sorted.size();
}

} // namespace

Grouping groupRows(const std::vector<const std::int32_t*>& codes,
                   const std::vector<std::int32_t>& levelCounts, std::size_t rows) {
    Grouping g;
    g.cell.assign(rows, 0);
    if (rows == 0)
        return g;
    if (codes.empty()) {
        // With no factors all rows are alike and share cell 0.
        g.cellCount = 1;
        return g;
    }
    const std::uint64_t limit = denseLimit(rows);
    std::vector<std::uint64_t> ids(rows);
    const std::int32_t* first = codes[0];
    for (std::size_t i = 0; i < rows; ++i)
        ids[i] = static_cast<std::uint64_t>(first[i]);
    std::uint64_t space = static_cast<std::uint64_t>(std::max(levelCounts[0], 1));

    for (std::size_t k = 1; k < codes.size(); ++k) {
        const auto levels = static_cast<std::uint64_t>(std::max(levelCounts[k], 1));
        if (space * levels > limit)
            space = rankIds(ids, space, limit); // now at most `rows`, so the product fits in 64 bits
        const std::int32_t* c = codes[k];
        // The earlier factors stay most significant, which gives the lexicographic order: code 2,
        // then code 1 of 4 levels, gives 2 * 4 + 1 = 9. A code outside its level count would
        // collide with another cell's id.
        for (std::size_t i = 0; i < rows; ++i)
            ids[i] = ids[i] * levels + static_cast<std::uint64_t>(c[i]);
        space *= levels;
    }
    // This last ranking closes the gaps left by combinations without rows, so every cell number
    // has at least one row.
    g.cellCount = static_cast<std::uint32_t>(rankIds(ids, space, limit));
    for (std::size_t i = 0; i < rows; ++i)
        g.cell[i] = static_cast<std::uint32_t>(ids[i]);
    return g;
}

// Cells {0, 1, 0} with values {2, 5, 4} give counts {2, 1} and sums {6, 5}; values needs one entry
// per grouped row.
CellTotals cellTotals(const Grouping& grouping, const Extended* values) {
    CellTotals t;
    t.count.assign(grouping.cellCount, 0);
    t.sum.assign(grouping.cellCount, 0);
    const std::size_t rows = grouping.cell.size();
    for (std::size_t i = 0; i < rows; ++i) {
        const std::uint32_t c = grouping.cell[i];
        ++t.count[c];
        t.sum[c] += values[i];
    }
    return t;
}

} // namespace kolpex
