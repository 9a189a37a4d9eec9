#include "data/RowOrder.h"

#include "core/Errors.h"

#include <algorithm>
#include <limits>

namespace kolpex {

namespace {

constexpr std::int64_t kMaxKey = std::numeric_limits<std::int64_t>::max();
// After a respread the window's keys are at least this far apart.
constexpr std::int64_t kMinSpreadGap = std::int64_t{1} << 10;

} // namespace

std::optional<std::int64_t> RowOrder::gapKey(std::int64_t row) const {
    const std::int64_t n = size();
    const std::int64_t before = row > 0 ? key(row - 1) : 0;
    if (row == n) {
        if (before > kMaxKey - kSpacing)
            return std::nullopt;
        return before + kSpacing;
    }
    const std::int64_t after = key(row);
    if (after - before < 2)
        return std::nullopt;
    return before + (after - before) / 2;
}

RowOrder::Insertion RowOrder::planInsert(std::int64_t row) const {
    if (const auto k = gapKey(row))
        return {*k, {}};

    const std::int64_t n = size();
    // Grow a window [lo, hi) of rows around the insertion point until the keys it may use, the open
    // interval between its outer neighbours, leave kMinSpreadGap per row once the new row is counted.
    for (std::int64_t half = 8;; half *= 2) {
        const std::int64_t lo = std::max<std::int64_t>(0, row - half);
        const std::int64_t hi = std::min(n, row + half);
        const std::int64_t floor = lo > 0 ? key(lo - 1) : 0;
        const std::int64_t slots = hi - lo + 1; // the window's rows and the new one
        std::int64_t ceiling = 0;
        if (hi < n) {
            ceiling = key(hi);
        } else if (floor <= kMaxKey - (slots + 1) * kSpacing) {
            ceiling = floor + (slots + 1) * kSpacing;
        } else {
            ceiling = kMaxKey;
        }
        const std::int64_t step = (ceiling - floor) / (slots + 1);
        if (step < kMinSpreadGap) {
            if (lo == 0 && hi == n)
                throw DataTableError("A tabela não tem mais espaço para inserir registros nesta posição.");
            continue;
        }
        Insertion plan;
        for (std::int64_t slot = 0, r = lo; slot < slots; ++slot) {
            const std::int64_t k = floor + step * (slot + 1);
            if (lo + slot == row) {
                plan.key = k;
                continue;
            }
            if (key(r) != k)
                plan.rekeyed.push_back({r, key(r), k});
            ++r;
        }
        return plan;
    }
}

void RowOrder::applyInsert(std::int64_t row, const Insertion& plan) {
    for (const Rekey& r : plan.rekeyed)
        keys_[static_cast<std::size_t>(r.row)] = r.to;
    keys_.insert(keys_.begin() + row, plan.key);
}

void RowOrder::erase(std::int64_t row) {
    keys_.erase(keys_.begin() + row);
}

} // namespace kolpex
