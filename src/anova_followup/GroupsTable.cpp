/*
 * Writes mean groups to the work file and reads them back, copying the two positions separately so
 * that the record does not depend on the layout of the struct.
 */
#include "anova_followup/GroupsTable.h"

#include <cstring>

namespace kolpex {

void GroupsTable::clear() {
    file_.truncate();
    count_ = 0;
    last_ = {};
}

void GroupsTable::append(MeanGroup g) {
    unsigned char record[kRecordSize];
    std::memcpy(record, &g.first, 4);
    std::memcpy(record + 4, &g.last, 4);
    // Incremented first, because the work file numbers its records from 1.
    file_.write(++count_, record);
    last_ = g;
}

std::vector<MeanGroup> GroupsTable::readAll() {
    std::vector<MeanGroup> groups(static_cast<std::size_t>(count_));
    unsigned char record[kRecordSize];
    for (int j = 1; j <= count_; ++j) {
        file_.read(j, record);
        std::memcpy(&groups[static_cast<std::size_t>(j - 1)].first, record, 4);
        std::memcpy(&groups[static_cast<std::size_t>(j - 1)].last, record + 4, 4);
    }
    return groups;
}

} // namespace kolpex
