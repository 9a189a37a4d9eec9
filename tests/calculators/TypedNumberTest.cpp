/*
 * Checks how typed text becomes a number, through tables of inputs that give the text, whether it
 * is accepted and its value. typedReal takes either decimal separator but no grouping, while
 * typedInteger takes whole numbers that fit in 32 bits. Both answer with an empty optional when
 * they refuse.
 */
#include "core/TypedNumber.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace kolpex;

TEST(TypedNumber, RealsTakeAPointOrACommaWhateverTheLocale) {
    // A locale whose separator is "," must not change what a typed "1.5" means.
    std::setlocale(LC_NUMERIC, "pt_BR.UTF-8");
    struct Case {
        const char* text;
        bool ok;
        long double value;
    } cases[] = {
        {"1.5", true, 1.5L},   {" -2 ", true, -2},    {"+.25", true, 0.25L}, {"3.", true, 3},
        {"1e-3", true, 1e-3L}, {"2.5E+2", true, 250}, {"1e-99999", true, 0}, {"", false, 0},
        {"  ", false, 0},      {"1,5", true, 1.5L},   {"inf", false, 0},     {"nan", false, 0},
        {"0x10", false, 0},    {"1e99999", false, 0}, {"1e", false, 0},      {".", false, 0},
        {"--1", false, 0},     {"1.5abc", false, 0},  {"1 2", false, 0},     {"-0,5", true, -0.5L},
        {",25", true, 0.25L},  {"1.234,5", false, 0}, {"1,234,5", false, 0}, {"1,5e2", true, 150},
        {",", false, 0},       {"1.2.3", false, 0},
    };
    // "1.234,5" is refused rather than guessed at, and "1e-99999" underflows to an accepted 0
    // while "1e99999" is out of range.
    for (const auto& c : cases) {
        const auto v = typedReal(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        // The value is read only when present and expected, so a wrong refusal is reported without
        // touching an empty optional.
        if (v && c.ok) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
    // The locale belongs to the whole process; left changed, it would reach the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(TypedNumber, IntegersAreWholeNumbersInThe32BitRange) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"10", true, 10},
        {" -3", true, -3},
        {"+7 ", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"2.0", false, 0},
        {"1e3", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+-5", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        const auto v = typedInteger(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (v && c.ok) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
}
