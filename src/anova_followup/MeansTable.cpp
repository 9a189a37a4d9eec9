/*
 * Reduces the analysed rows to one mean and one replication per factor level, puts those means in
 * ascending order and moves them to and from a work file of fixed-size records. Positions are
 * 1-based in the sort and in the file while the vector behind them starts at 0. A level's ordinal
 * is given when the table is built and travels with its mean through sorting and storage, so the
 * data order can still be told afterwards.
 */
#include "anova_followup/MeansTable.h"

#include <cstring>
#include <utility>

namespace kolpex {

MeansTable BuildMeansTable(const AnalysisRows& rows, int factorColumn) {
    const std::int32_t* codes = rows.codes(factorColumn);
    const std::int32_t levelCount = rows.levelCount(factorColumn);
    std::vector<std::int64_t> count(static_cast<std::size_t>(levelCount), 0);
    std::vector<Extended> sum(static_cast<std::size_t>(levelCount), 0);
    std::vector<std::uint32_t> last(static_cast<std::size_t>(levelCount), 0);
    const auto& values = rows.values();
    const auto& tableRows = rows.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto c = static_cast<std::size_t>(codes[i]);
        ++count[c];
        sum[c] += values[i];
        last[c] = tableRows[i];
    }

    MeansTable table;
    Extended inverseSum = 0;
    for (std::int32_t c = 0; c < levelCount; ++c) {
        const auto u = static_cast<std::size_t>(c);
        if (count[u] == 0) // a level whose rows all lack the response or another factor
            continue;
        LevelMean m;
        m.n = static_cast<Extended>(count[u]);
        m.mean = sum[u] / m.n;
        // Numbers the levels that have rows without gaps: if codes 0 and 2 have rows and code 1
        // has none, they become levels 1 and 2.
        m.level = static_cast<std::int32_t>(table.levels.size()) + 1;
        m.lastRow = static_cast<std::int32_t>(last[u]) + 1; // working record r holds table row r - 1
        table.levels.push_back(m);
        inverseSum += 1 / m.n;
    }
    if (!table.levels.empty())
        table.harmonicReplication = static_cast<Extended>(table.levels.size()) / inverseSum;
    return table;
}

// Needs first <= last, since the pivot is read before any test. The strict comparisons make both
// scans stop at a value equal to the pivot, which keeps them inside the range without bound
// checks. Means 5, 3, 4 take pivot 3, become 3, 5, 4, and the call on positions 2..3 finishes the
// order.
void SortMeansAscending(MeansTable& table, int first, int last) {
    auto& v = table.levels;
    auto at = [&](int position) -> LevelMean& { return v[static_cast<std::size_t>(position - 1)]; };
    const Extended pivot = at((first + last) / 2).mean;
    int i = first;
    int j = last;
    do {
        while (at(i).mean < pivot)
            ++i;
        while (at(j).mean > pivot)
            --j;
        if (i <= j) {
            std::swap(at(i), at(j));
            ++i;
            --j;
        }
    } while (i <= j);
    if (first < j)
        SortMeansAscending(table, first, j);
    if (i < last)
        SortMeansAscending(table, i, last);
}

void MeansWorkFile::store(const MeansTable& table) {
    file_.truncate();
    unsigned char record[kRecordSize];
    for (int p = 1; p <= table.size(); ++p) {
        const LevelMean& m = table.levels[static_cast<std::size_t>(p - 1)];
        std::memset(record, 0, sizeof record);
        // Copies the ten bytes that carry the number, not sizeof(Extended), which may include
        // padding.
        std::memcpy(record, &m.n, 10);
        std::memcpy(record + 10, &m.mean, 10);
        std::memcpy(record + 20, &m.level, 4);
        std::memcpy(record + 24, &m.lastRow, 4);
        file_.write(p, record);
    }
}

LevelMean MeansWorkFile::load(int position) {
    unsigned char record[kRecordSize];
    file_.read(position, record);
    LevelMean m;
    std::memcpy(&m.n, record, 10);
    std::memcpy(&m.mean, record + 10, 10);
    std::memcpy(&m.level, record + 20, 4);
    std::memcpy(&m.lastRow, record + 24, 4);
    return m;
}

} // namespace kolpex
