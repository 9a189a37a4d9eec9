// The shared matrix type: column heapsort, shared storage between copies, and the printer.

#include "numeric/Matrizes.h"
#include "core/ReportDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace kolpex;

namespace {
std::vector<Extended> column(const Matrizes& m, int j) {
    std::vector<Extended> values;
    for (int i = 0; i < m.rows(); ++i)
        values.push_back(m.item(i, j));
    return values;
}
} // namespace

TEST(SortColumn, MovesOnlyItsColumn) {
    Matrizes m{{3, 10}, {1, 20}, {2, 30}};
    SortColumn(m, 0);
    EXPECT_EQ(column(m, 0), (std::vector<Extended>{1, 2, 3}));
    EXPECT_EQ(column(m, 1), (std::vector<Extended>{10, 20, 30}));
}

TEST(SortColumn, ThroughACopyChangesTheCallersMatrix) {
    Matrizes original{{5, 0}, {4, 0}, {9, 0}, {-1, 0}};
    const Matrizes copy = original;
    EXPECT_TRUE(copy.sharesStorageWith(original));
    SortColumn(copy, 0);
    EXPECT_EQ(column(original, 0), (std::vector<Extended>{-1, 4, 5, 9}));
}

TEST(SortColumn, NothingHappensForOneRowOrAColumnOutside) {
    Matrizes single{{7, 3, 1}};
    SortColumn(single, 1);
    EXPECT_EQ(column(single, 0), (std::vector<Extended>{7}));
    Matrizes m{{3, 1}, {2, 2}, {1, 3}};
    SortColumn(m, 2);
    SortColumn(m, -1);
    EXPECT_EQ(column(m, 0), (std::vector<Extended>{3, 2, 1}));
    EXPECT_EQ(column(m, 1), (std::vector<Extended>{1, 2, 3}));
    Matrizes empty;
    SortColumn(empty, 0);
    EXPECT_EQ(empty.rows(), 0);
}

// Heaps of every size up to 200 with ties, negatives and both orders, against std::sort.
TEST(SortColumn, AgreesWithAReferenceSortForEverySize) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> value(-20, 20);
    for (int n = 1; n <= 200; ++n) {
        Matrizes m(n, 3);
        std::vector<Extended> expected, other;
        for (int i = 0; i < n; ++i) {
            m.item(i, 1) = value(random) / 4.0L;
            m.item(i, 2) = i;
            expected.push_back(m.item(i, 1));
            other.push_back(i);
        }
        std::sort(expected.begin(), expected.end());
        SortColumn(m, 1);
        ASSERT_EQ(column(m, 1), expected) << n;
        ASSERT_EQ(column(m, 2), other) << n;
    }
}

TEST(PrintMatrix, RowsInFixedWidthFifteen) {
    ReportDocument trelat;
    trelat.append("antes");
    Matrizes m{{1.5L, -2.25L}, {1000, 0.004L}};
    PrintMatrix(m, "Médias", 2, trelat);
    EXPECT_EQ(trelat.text(), "antes\r\nMédias\r\n"
                             "           1.50           -2.25 \r\n\r\n"
                             "        1000.00            0.00 \r\n\r\n");
}

TEST(PrintMatrix, ErroredMatrixPrintsOnlyItsMessage) {
    ReportDocument trelat;
    Matrizes m{{1, 2}, {3, 4}};
    m.error = true;
    PrintMatrix(m, "Covariâncias", 4, trelat);
    EXPECT_EQ(trelat.text(), "\r\nMatriz  Covariâncias não foi impressa devido a ocorrência de um erro \r\n");
}

TEST(Matrizes, ShapeAndZeros) {
    Matrizes m(2, 3);
    EXPECT_EQ(m.rows(), 2);
    EXPECT_EQ(m.cols(), 3);
    EXPECT_EQ(m.item(1, 2), 0.0L);
    EXPECT_FALSE(m.error);
    Matrizes negative(-4, 2);
    EXPECT_EQ(negative.rows(), 0);
    EXPECT_THROW((Matrizes{{1, 2}, {3}}), std::invalid_argument);
}
