#pragma once

#include "core/Extended.h"
#include "data/DataTable.h"
#include "regression/TermExpression.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolpex {

// The terms of one model as typed, as translated into slot references, and compiled once.
struct ModelTerms {
    std::vector<std::string> typed;
    std::vector<std::string> translated;
    std::vector<CompiledTerm> compiled;

    ModelTerms(const std::vector<std::string>& typedTerms, const std::vector<std::string>& columnNames);
    int size() const { return static_cast<int>(typed.size()); }
};

// The table's column names in table order, as the term translation needs them.
std::vector<std::string> columnNamesOf(const DataTable& table);

// A fault that no row can escape (a malformed term, a name that gives no column, a text column in a
// term), as a message naming the term; nothing when every term can be evaluated.
std::optional<std::string> modelTermsProblem(const ModelTerms& terms, const DataTable& table);

// The largest magnitude a term or the response may take in a fit: the cross products square and sum
// the values in double precision, which must neither overflow nor lose them (256 rows a block).
inline constexpr Extended kLargestFitValue = 1e150L;

// The first row where a term gave no number, or a value beyond kLargestFitValue.
struct RowFault {
    int term = 0;         // 0-based; the number of terms for the response
    std::int64_t row = 0; // 0-based table row
    TermFault fault = TermFault::None;
};
std::string rowFaultMessage(const RowFault& fault, const ModelTerms& terms, const std::string& response);

// The rows of the table a model can use (no missing value in a column a term reads nor in the
// response), evaluated a block at a time. Reads the columns once; needs modelTermsProblem() clear and
// a numeric response.
class ModelRows {
public:
    ModelRows(const DataTable& table, const ModelTerms& terms, int responseColumn);

    std::int64_t used() const { return used_; }
    std::int64_t leftOut() const { return leftOut_; }
    int variableCount() const { return terms_.size() + 1; }

    // Calls visit(values, rows, tableRows) for each block of used rows, in table order: values[j][r]
    // is term j (0-based) on row r of the block and values[k][r] the response; tableRows[r] is the
    // 0-based table row. Stops at the first row where a term gives no number and returns it.
    template <class Visit> std::optional<RowFault> forEachBlock(Visit&& visit);

private:
    bool rowIsComplete(std::int64_t row) const;
    std::optional<RowFault> evaluate(int rows);

    const ModelTerms& terms_;
    std::vector<int> slotColumns_; // the slots loaded from columns (slot = column + 1)
    std::vector<NumericColumn> columns_;
    NumericColumn response_;
    std::int64_t rowCount_ = 0;
    std::int64_t used_ = 0;
    std::int64_t leftOut_ = 0;

    std::vector<Extended> slotStorage_;  // (kTermSlotCount + 1) blocks
    std::vector<Extended*> slots_;       // slot s -> its block
    std::vector<Extended> valueStorage_; // (k + 1) blocks
    std::vector<const Extended*> values_;
    std::vector<Extended> scratch_;
    std::vector<std::int64_t> tableRows_;
};

template <class Visit> std::optional<RowFault> ModelRows::forEachBlock(Visit&& visit) {
    constexpr int B = CompiledTerm::kBlockRows;
    const int k = terms_.size();
    Extended* response = const_cast<Extended*>(values_[static_cast<std::size_t>(k)]);
    int filled = 0;
    for (std::int64_t row = 0; row < rowCount_; ++row) {
        if (!rowIsComplete(row))
            continue;
        for (std::size_t c = 0; c < slotColumns_.size(); ++c)
            slots_[static_cast<std::size_t>(slotColumns_[c])][filled] =
                columns_[c].values[static_cast<std::size_t>(row)];
        response[filled] = response_.values[static_cast<std::size_t>(row)];
        tableRows_[static_cast<std::size_t>(filled)] = row;
        if (++filled == B) {
            if (auto fault = evaluate(filled))
                return fault;
            visit(values_.data(), filled, tableRows_.data());
            filled = 0;
        }
    }
    if (filled > 0) {
        if (auto fault = evaluate(filled))
            return fault;
        visit(values_.data(), filled, tableRows_.data());
    }
    return std::nullopt;
}

} // namespace kolpex
