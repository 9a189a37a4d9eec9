#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kolpex {

// Stored order of a table's rows as increasing integer keys with room between them, so that a row
// can be inserted anywhere by giving it a key between its neighbours. Row i is keys[i]; reaching
// row i is one array read and one keyed lookup, whatever the table's size.
//
// When two neighbours leave no room, the keys of a small window around them are spread out again
// (the window doubles until its key range is sparse enough); only that window's rows are re-keyed.
class RowOrder {
public:
    static constexpr std::int64_t kSpacing = std::int64_t{1} << 20;

    struct Rekey {
        std::int64_t row; // index before the insertion
        std::int64_t from;
        std::int64_t to;
    };
    struct Insertion {
        std::int64_t key = 0;       // key of the new row
        std::vector<Rekey> rekeyed; // rows whose key must change first (empty in the usual case)
    };

    RowOrder() = default;
    explicit RowOrder(std::vector<std::int64_t> keys) : keys_(std::move(keys)) {}

    std::int64_t size() const { return static_cast<std::int64_t>(keys_.size()); }
    std::int64_t key(std::int64_t row) const { return keys_[static_cast<std::size_t>(row)]; }
    const std::vector<std::int64_t>& keys() const { return keys_; }

    // The key a new row before `row` (size() appends) gets, and the rows to re-key to make room.
    Insertion planInsert(std::int64_t row) const;
    // Records a planned insertion once the storage has carried it out.
    void applyInsert(std::int64_t row, const Insertion& plan);
    void erase(std::int64_t row);

private:
    std::optional<std::int64_t> gapKey(std::int64_t row) const;

    std::vector<std::int64_t> keys_;
};

} // namespace kolpex
