#include "anova_followup/LevelTerms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kolpex {
namespace {

TEST(LevelTerms, LabelsAsReported) {
    const char* expected[] = {"X",       "X^2",           "X^3",          "X^4",           "X^5",
                              "X^6",     "X^0.5",         "X^(1/3)",      "1/X",           "Log10(X)",
                              "Ln(X)",   "Sen(X)",        "Cos(X)",       "Tan(X)",        "1/(X+0.5)",
                              "Exp(X)",  "Exp(-(X^2)/2)", "Log2(X)",      "Senh(X)",       "Cosh(X)",
                              "Tanh(X)", "Cotan(X)",      "Ln(X)*Tan(X)", "Exp(X)*Senh(X)"};
    for (int code = 1; code <= 24; ++code) {
        EXPECT_EQ(std::string(LevelTermLabel(code)), expected[code - 1]) << "code " << code;
    }
    // Codes outside the table stand for X, label included.
    EXPECT_STREQ(LevelTermLabel(0), "X");
    EXPECT_STREQ(LevelTermLabel(25), "X");
}

// Values with a closed form, so that the reference does not repeat the implementation.
TEST(LevelTerms, ValuesAtKnownPoints) {
    struct Case {
        int code;
        Extended x;
        Extended expected;
    };
    const Extended e = 2.71828182845904523536L;
    const Case cases[] = {
        {1, -3, -3},
        {2, -3, 9},
        {3, -2, -8},
        {4, 3, 81},
        {5, -2, -32},
        {6, 2, 64},
        {7, 16, 4},
        {7, 0, 0},
        {8, 27, 3},
        {9, 4, 0.25L},
        {10, 1000, 3},
        {11, e * e, 2},
        {12, 0, 0},
        {13, 0, 1},
        {14, 0, 0},
        {15, 1.5L, 0.5L},
        {16, 1, e},
        {17, 2, 1 / (e * e)},
        {18, 0.125L, -3},
        {19, 1, (e - 1 / e) / 2},
        {20, 1, (e + 1 / e) / 2},
        {21, 1, (e - 1 / e) / (e + 1 / e)},
        {22, 0.78539816339744830962L, 1}, // cot(pi/4)
        {23, 1, 0},                       // ln 1 = 0 whatever tan 1 is
        {24, 1, e * (e - 1 / e) / 2},
        {99, 7.5L, 7.5L},
    };
    for (const Case& c : cases) {
        const auto v = EvaluateLevelTerm(c.code, c.x);
        ASSERT_TRUE(v.has_value()) << "code " << c.code;
        EXPECT_NEAR(static_cast<double>(*v), static_cast<double>(c.expected),
                    1e-15 * std::fmax(1.0, std::fabs(static_cast<double>(c.expected))))
            << "code " << c.code << " at " << static_cast<double>(c.x);
    }
}

TEST(LevelTerms, IllegalEvaluations) {
    struct Case {
        int code;
        Extended x;
    };
    const Case cases[] = {
        {7, -1}, // square root of a negative
        {8, -8}, // the cube root is a fractional power: no real value for X < 0
        {9, 0},  // 1/0
        {10, 0}, // logarithms of 0 and of negatives
        {11, -1},     {18, 0},    {23, 0},      {15, -0.5L}, // 1/(X+0.5) at X = -0.5
        {22, 0},                                             // cotangent at 0
        {16, 20000},                                         // overflow of the extended range
        {20, -20000}, {24, 6000}, {6, 1e1000L},              // a power past the extended range
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(EvaluateLevelTerm(c.code, c.x).has_value())
            << "code " << c.code << " at " << static_cast<double>(c.x);
    }
}

} // namespace
} // namespace kolpex
