#pragma once

#include "anova/AnalysisRows.h"
#include "anova_followup/FollowUpWorkFile.h"
#include "core/Extended.h"

#include <cstdint>
#include <vector>

namespace kolpex {

// One level of a factor: its replication, its mean, its ordinal in data order (1..k) and the
// working record (1-based) of one of its rows, where its label is read.
struct LevelMean {
    Extended n = 0;
    Extended mean = 0;
    std::int32_t level = 0;
    std::int32_t lastRow = 0;
};

struct MeansTable {
    std::vector<LevelMean> levels;    // position 0 holds level position 1
    Extended harmonicReplication = 0; // k / sum(1/n)

    int size() const { return static_cast<int>(levels.size()); }
    Extended mean(int position) const { return levels[static_cast<std::size_t>(position - 1)].mean; }
};

// The levels of `factorColumn` present among the rows, in level order (numbers numerically, texts
// as strings), with the means of the analysed values.
MeansTable BuildMeansTable(const AnalysisRows& rows, int factorColumn);

// Quicksort with Hoare partitioning on the mean, positions first..last (1-based). Equal means keep
// the order this procedure leaves, which fixes which tied level is printed first.
void SortMeansAscending(MeansTable& table, int first, int last);

// The work file "medtmp$#.tmp" of 32-byte records: n and mean as 10-byte extended numbers, the
// level number and the last row as int32, four unused bytes.
class MeansWorkFile {
public:
    static constexpr const char* kFileName = "medtmp$#.tmp";
    static constexpr std::size_t kRecordSize = 32;

    MeansWorkFile() : file_(kFileName, kRecordSize) {}
    void store(const MeansTable& table);
    LevelMean load(int position);

private:
    FollowUpWorkFile file_;
};

} // namespace kolpex
