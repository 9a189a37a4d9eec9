#include "core/ReportFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kolpex;

namespace {

struct FixedCase {
    Extended x;
    int w, d;
    const char* expected;
};

// Expected texts follow from the definition: round half away from zero on the exact binary value,
// right-align in w, widen when the text does not fit.
TEST(ReportFormat, FixedTable) {
    const FixedCase cases[] = {
        {16.0L, 18, 6, "         16.000000"},
        {0.5L, 17, 6, "         0.500000"},
        {-2.5L, 8, 0, "      -3"}, // exact half: away from zero
        {2.5L, 8, 0, "       3"},
        {0.125L, 6, 2, "  0.13"},         // 0.125 is exact in binary, so a true half
        {2.675L, 6, 2, "  2.67"},         // 2.675 is stored just below the half
        {-0.001L, 6, 2, "  0.00"},        // rounds to zero: no sign
        {123456.789L, 5, 2, "123456.79"}, // widens
        {0.0L, 10, 3, "     0.000"},
        {9.9995L, 10, 3, "    10.000"}, // carry into a new integer digit (stored just above half)
        {0.99999L, 5, 0, "    1"},
        {1e20L, 3, 0, "100000000000000000000"},
        {-1234.5678L, 12, 2, "    -1234.57"},
        {0.0251L, 5, 4, "0.0251"},
        {42.0L, 0, 0, "42"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fixed(c.x, c.w, c.d), c.expected)
            << "x=" << static_cast<double>(c.x) << " w=" << c.w << " d=" << c.d;
}

TEST(ReportFormat, SciTable) {
    const struct {
        Extended x;
        int w;
        const char* expected;
    } cases[] = {
        {1234567890123.0L, 18, " 1.234567890E+0012"},
        {0.0L, 18, " 0.000000000E+0000"},
        {999999999.0L, 10, " 1.0E+0009"},
        {-1.5e-7L, 17, "-1.50000000E-0007"},
        {9.99999999999L, 12, " 1.000E+0001"}, // carry raises the exponent
        {1.25L, 9, " 1.3E+0000"},             // below 10 still two significant digits
        {1e-300L, 10, " 1.0E-0300"},
        {2.0e3000L, 10, " 2.0E+3000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sci(c.x, c.w), c.expected) << "w=" << c.w;
    EXPECT_EQ(Sci(1.0L, 40), " 1.00000000000000000E+0000") << "at most 18 significant digits";
}

TEST(ReportFormat, IntAndRule) {
    EXPECT_EQ(Int(2, 4), "   2");
    EXPECT_EQ(Int(-17, 4), " -17");
    EXPECT_EQ(Int(123456, 4), "123456");
    EXPECT_EQ(Rule(), std::string(80, '-'));
    EXPECT_EQ(Rule(3, '_'), "___");
}

TEST(ReportFormat, GeneralTable) {
    const struct {
        Extended x;
        int digits;
        const char* expected;
    } cases[] = {
        {0.0L, 15, "0"},
        {1.0L, 15, "1"},
        {-2.5L, 15, "-2.5"},
        {0.1L, 15, "0.1"},
        {1e-5L, 15, "0.00001"},
        {1e-6L, 15, "1E-6"},
        {1.5e20L, 15, "1.5E20"},
        {1e15L, 15, "1E15"},
        {999999999999999.0L, 15, "999999999999999"},
        {1.0L / 3.0L, 15, "0.333333333333333"},
        {2.0L / 3.0L, 4, "0.6667"},
        {123456.0L, 4, "1.235E5"},
        {-0.000123L, 15, "-0.000123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(General(c.x, c.digits), c.expected) << "digits=" << c.digits;
}

TEST(ReportFormat, NonFiniteValuesGiveText) {
    const Extended inf = std::numeric_limits<Extended>::infinity();
    EXPECT_EQ(Fixed(inf, 6, 2), "   INF");
    EXPECT_EQ(Fixed(-inf, 2, 2), "-INF");
    EXPECT_EQ(Sci(std::numeric_limits<Extended>::quiet_NaN(), 10), "       NAN");
    EXPECT_EQ(General(-inf), "-INF");
}

} // namespace
