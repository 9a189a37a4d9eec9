#include "data/RowOrder.h"

#include <gtest/gtest.h>

#include <random>

using namespace kolpex;

namespace {

bool strictlyIncreasingAndPositive(const std::vector<std::int64_t>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] < 1 || (i > 0 && keys[i] <= keys[i - 1]))
            return false;
    return true;
}

} // namespace

TEST(DataTableRowOrder, InsertionsAnywhereKeepKeysInOrderAndMoveOnlyAWindow) {
    RowOrder order;
    for (int i = 0; i < 1000; ++i)
        order.applyInsert(order.size(), order.planInsert(order.size()));
    EXPECT_EQ(order.key(0), RowOrder::kSpacing);
    EXPECT_EQ(order.key(999), 1000 * RowOrder::kSpacing);

    std::mt19937 random(7);
    std::size_t rekeyed = 0;
    for (int i = 0; i < 4000; ++i) {
        // Half of them hammer the front, where there is no room below the first key for long.
        const std::int64_t at = i % 2 == 0 ? 0 : static_cast<std::int64_t>(random() % (order.size() + 1));
        const RowOrder::Insertion plan = order.planInsert(at);
        rekeyed += plan.rekeyed.size();
        order.applyInsert(at, plan);
        ASSERT_TRUE(strictlyIncreasingAndPositive(order.keys())) << "after insertion " << i;
    }
    // Re-keying the whole table whenever room runs out would move millions of rows here.
    EXPECT_LT(rekeyed, std::size_t{100000}) << rekeyed;
}
