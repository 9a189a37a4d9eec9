#pragma once

#include "anova_followup/FollowUpWorkFile.h"

#include <cstdint>
#include <vector>

namespace kolpex {

// Positions first..last of the sorted means that do not differ.
struct MeanGroup {
    std::int32_t first = 0;
    std::int32_t last = 0;
};

// The groups of one grouping step, numbered in the order they are appended, kept in the work file
// "tracos$#.tmp" of 8-byte records (first, last as int32). The count and the last group appended
// are also kept in memory: the grouping rules consult them at every step.
class GroupsTable {
public:
    static constexpr const char* kFileName = "tracos$#.tmp";
    static constexpr std::size_t kRecordSize = 8;

    GroupsTable() : file_(kFileName, kRecordSize) {}
    void clear();
    void append(MeanGroup g);
    int count() const { return count_; }
    MeanGroup lastAppended() const { return last_; }
    // Every group, read back from the file in numbering order.
    std::vector<MeanGroup> readAll();

private:
    FollowUpWorkFile file_;
    int count_ = 0;
    MeanGroup last_;
};

} // namespace kolpex
