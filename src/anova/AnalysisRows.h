#pragma once

#include "anova/CellGrouping.h"
#include "anova/TableSnapshot.h"
#include "anova/Transformation.h"
#include "anova/WorkingColumns.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kolpex {

// The rows one analysis (a response under one transformation) uses, with their transformed values
// and the level codes of the model's factors.
//
// A row takes part only when its response and every model factor hold a value: a blank cell is
// missing data, not a zero, so such a row is left out of the total, every line, the residual and
// the means alike.
//
// The values are also kept as deviations from their mean. Every sum of squares is invariant under
// such a shift, and sums of small deviations keep the digits that sums of raw values with a large
// common offset (10^12 + 0.1, ...) would cancel away.
class AnalysisRows {
public:
    enum class Failure { None, IllegalTransformation, NoData };

    // Fails with IllegalTransformation at the first used value outside the transformation's domain,
    // and with NoData when no row can be used.
    static AnalysisRows build(const WorkingColumns& columns, const TableSnapshot& table, int responseColumn,
                              Transformation transformation, const std::vector<int>& factorColumns,
                              Failure& failure);

    std::size_t size() const { return rows_.size(); }
    const std::vector<std::uint32_t>& rows() const { return rows_; } // table rows, ascending
    const std::vector<Extended>& values() const { return values_; }
    const std::vector<Extended>& deviations() const { return deviations_; }
    Extended centre() const { return centre_; } // the values' mean, the origin of the deviations
    Extended mean() const { return mean_; }

    const std::int32_t* codes(int column) const { return codes_.at(column).data(); }
    std::int32_t levelCount(int column) const { return levelCounts_.at(column); }

    // The cells of the factors (column positions) in the order given.
    Grouping group(const std::vector<int>& columns) const;

private:
    std::vector<std::uint32_t> rows_;
    std::vector<Extended> values_;
    std::vector<Extended> deviations_;
    Extended centre_ = 0;
    Extended mean_ = 0;
    std::map<int, std::vector<std::int32_t>> codes_;
    std::map<int, std::int32_t> levelCounts_;
};

} // namespace kolpex
