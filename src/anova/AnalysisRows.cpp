/*
 * Selects the table rows one analysis can use, transforms their response and centres the values,
 * then copies the factor codes for those rows. The result's vectors run in parallel: position i in
 * the rows, values, deviations and each code vector is the same observation. Grouping works on
 * these compacted codes, so it depends on a successful build.
 */
#include "anova/AnalysisRows.h"

#include "core/Errors.h"

namespace kolpex {

AnalysisRows AnalysisRows::build(const WorkingColumns& columns, const TableSnapshot& table,
                                 int responseColumn, Transformation transformation,
                                 const std::vector<int>& factorColumns, Failure& failure) {
    failure = Failure::None;
    AnalysisRows a;
    const auto response = columns.responses.find(responseColumn);
    if (response == columns.responses.end() || columns.responseIsText.at(responseColumn))
        throw Error("a variável resposta não é numérica");
    const std::vector<Extended>& y = response->second;

    const std::int64_t n = table.rowCount();
    a.rows_.reserve(static_cast<std::size_t>(n));
    a.values_.reserve(static_cast<std::size_t>(n));
    for (std::int64_t row = 0; row < n; ++row) {
        if (table.isMissing(responseColumn, row))
            continue;
        bool complete = true;
        for (const int f : factorColumns)
            if (table.isMissing(f, row)) {
                complete = false;
                break;
            }
        if (!complete)
            continue;
        // The working column is indexed by table row, while the result is indexed by position
        // among the rows kept. One value outside the domain discards what was gathered so far.
        const auto value = transformValue(transformation, y[static_cast<std::size_t>(row)]);
        if (!value) {
            failure = Failure::IllegalTransformation;
            return {};
        }
        a.rows_.push_back(static_cast<std::uint32_t>(row));
        a.values_.push_back(*value);
    }
    const std::size_t used = a.rows_.size();
    if (used == 0) {
        failure = Failure::NoData;
        return {};
    }

    // Two passes: a first estimate of the mean from deviations off the first value, then the
    // deviations from that estimate, whose own mean corrects it.
    const Extended first = a.values_[0];
    // For 10, 11 and 15 the shifts 0, 1 and 5 sum to 6, so the centre is 10 + 6/3 = 12 and the
    // deviations are -2, -1 and 3.
    Extended shifted = 0;
    for (const Extended v : a.values_)
        shifted += v - first;
    a.centre_ = first + shifted / static_cast<Extended>(used);
    a.deviations_.resize(used);
    Extended residue = 0;
    for (std::size_t i = 0; i < used; ++i) {
        a.deviations_[i] = a.values_[i] - a.centre_;
        residue += a.deviations_[i];
    }
    // In exact arithmetic the residue is zero; what remains is rounding. The centre stays
    // unchanged because the deviations were taken from it.
    a.mean_ = a.centre_ + residue / static_cast<Extended>(used);

    for (const int f : factorColumns) {
        const FactorLevels& levels = columns.factors.at(f);
        auto& codes = a.codes_[f];
        codes.resize(used);
        for (std::size_t i = 0; i < used; ++i)
            codes[i] = levels.code[a.rows_[i]];
        // Copied from the column, not recounted, so a level may have no row left here.
        a.levelCounts_[f] = levels.levelCount;
    }
    return a;
}

// A column that was not among the factors given to the build makes the lookups throw.
Grouping AnalysisRows::group(const std::vector<int>& columns) const {
    std::vector<const std::int32_t*> codes;
    std::vector<std::int32_t> levels;
    for (const int c : columns) {
        codes.push_back(this->codes(c));
        levels.push_back(levelCount(c));
    }
    return groupRows(codes, levels, rows_.size());
}

} // namespace kolpex
