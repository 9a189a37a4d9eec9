// The term language: column-name replacement, the grammar's values (hand-computed), its three faults
// with their codes, names without a slot, and the block evaluation agreeing with the row evaluation.

#include "regression/TermExpression.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace kolpex;

namespace {

// Evaluates one row with slot 1 = 3, slot 2 = 4, slot 3 = 2, slot 12 = 5, slot 102 = 0.
Extended valueOf(const std::string& term, TermFault* fault = nullptr) {
    std::array<Extended, kTermSlotCount + 1> slots{};
    slots[1] = 3;
    slots[2] = 4;
    slots[3] = 2;
    slots[12] = 5;
    const CompiledTerm compiled(term);
    EXPECT_EQ(compiled.syntax(), TermSyntax::Ok) << term;
    EXPECT_EQ(compiled.unslottedName(), "") << term;
    return compiled.evaluateRow(slots.data(), fault);
}

TEST(TermExpression, ValuesFollowTheGrammar) {
    // Hand values with V1 = 3, V2 = 4, V3 = 2, V12 = 5.
    const struct {
        const char* term;
        long double value;
    } cases[] = {
        {"V1*V2", 12},     {"(V1+V2)^2", 49},
        {"V1/V2*V2", 3},   {"2^3^2", 512},
        {"-2^2", 4},       {"-(2^2)", -4},
        {"2^-2", 0.25L},   {"1E3*V1", 3000},
        {"V1-V2-V3", -3},  {"V2/V3/V3", 1},
        {"+V1", 3},        {"Y=V1+1", 4},
        {"A1B2*2-V12", 5}, {"V3^0.5", std::sqrt(2.0L)},
        {"0^V1", 0},       {"V1^0", 1},
        {" V1 * V2 ", 12}, {"(V1-10)/2", -3.5L},
        {"V2^-1", 0.25L},  {"2.5e1", 25},
        {"V3^V1^V3", 512},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(c.term), c.value) << c.term;
}

TEST(TermExpression, MalformedTermsGiveTheirCodes) {
    const struct {
        const char* term;
        TermSyntax code;
    } cases[] = {
        {"V1+", TermSyntax::Syntax},
        {".5*V1", TermSyntax::Syntax},
        {"*V1", TermSyntax::Syntax},
        {"V1*(V2", TermSyntax::Parentheses},
        {"(V1+V2 V3)", TermSyntax::Parentheses},
        {"", TermSyntax::Empty},
        {"   ", TermSyntax::Empty},
        {"1E+3", TermSyntax::Syntax},
        {"--V1", TermSyntax::Syntax},
        {"V1*%", TermSyntax::Syntax},
        {"2x", TermSyntax::Syntax},
        {"V1+)", TermSyntax::Syntax},
        // Whatever follows a complete term is refused, never dropped: the fit would otherwise carry
        // the label of a term it did not compute.
        {"V1)*V2", TermSyntax::Parentheses},
        {"V1)", TermSyntax::Parentheses},
        {"(V1))", TermSyntax::Parentheses},
        {"V1 V2", TermSyntax::Syntax},
        {"V1%", TermSyntax::Syntax},
        {"Y=V1 2", TermSyntax::Syntax},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompiledTerm(c.term).syntax(), c.code) << c.term;
    EXPECT_STREQ(termSyntaxMessage(TermSyntax::Syntax), "Erro de sintaxe");
    EXPECT_STREQ(termSyntaxMessage(TermSyntax::Parentheses), "Erro na colocacao de parenteses");
    EXPECT_STREQ(termSyntaxMessage(TermSyntax::Empty), "Expressao nao encontrada");
}

TEST(TermExpression, NamesWithoutASlotAreNamed) {
    EXPECT_EQ(CompiledTerm("V2*X").unslottedName(), "X");
    EXPECT_EQ(CompiledTerm("V103").unslottedName(), "V103");
    EXPECT_EQ(CompiledTerm("V0+V1").unslottedName(), "V0");
    EXPECT_EQ(CompiledTerm("V102").unslottedName(), "");
    const CompiledTerm t("V3*V1+V3");
    EXPECT_EQ(t.slotsRead(), (std::vector<int>{3, 1}));
    EXPECT_TRUE(CompiledTerm("Z=V1").assigns());
}

TEST(TermExpression, ColumnNamesBecomeSlotReferences) {
    const std::vector<std::string> xz = {"X", "Z"};
    EXPECT_EQ(ReplaceFieldNames("X*Z", xz), "V1*V2");
    EXPECT_EQ(ReplaceFieldNames("X^2+X", xz), "V1^2+V1");
    // A blank ends no run: "X " is longer than "X" and stays; "Z" runs to the end and is replaced.
    EXPECT_EQ(ReplaceFieldNames("X * Z", xz), "X * V2");
    EXPECT_EQ(ReplaceFieldNames("X *Z ", xz), "X *Z ");
    EXPECT_EQ(ReplaceFieldNames("(X-10)/2", xz), "(V1-10)/2");
    // The first longer run stops the column: "XY" is longer than "X".
    EXPECT_EQ(ReplaceFieldNames("XY*X", {"X", "XY"}), "V2*X");
    // The character before a match is not examined.
    EXPECT_EQ(ReplaceFieldNames("XY*Y", {"Y"}), "XV1*V1");
    // "Peso" first meets the longer run "Peso_seco" and gives up, leaving its own later occurrence.
    EXPECT_EQ(ReplaceFieldNames("Peso_seco/Peso", {"Peso", "Peso_seco"}), "V2/Peso");
    EXPECT_EQ(ReplaceFieldNames("Peso/Peso_seco", {"Peso_seco", "Peso"}), "V2/V1");
}

TEST(TermExpression, FaultsOfOneRowAreNamed) {
    const struct {
        const char* term;
        TermFault fault;
    } cases[] = {
        {"V1/(V2-4)", TermFault::DivisionByZero}, {"(V1-V2)^0.5", TermFault::NegativeFractionalPower},
        {"(V2-4)^-1", TermFault::DivisionByZero}, {"(V1-V2)^(1/3)", TermFault::NegativeFractionalPower},
        {"10^5000", TermFault::Overflow},         {"V1/V2", TermFault::None},
    };
    for (const auto& c : cases) {
        TermFault fault = TermFault::None;
        valueOf(c.term, &fault);
        EXPECT_EQ(fault, c.fault) << c.term;
    }
}

TEST(TermExpression, BlockEvaluationAgreesWithRowEvaluation) {
    constexpr int B = CompiledTerm::kBlockRows;
    std::vector<Extended> storage(static_cast<std::size_t>(kTermSlotCount + 1) * B);
    std::vector<Extended*> slots;
    for (int s = 0; s <= kTermSlotCount; ++s)
        slots.push_back(storage.data() + static_cast<std::ptrdiff_t>(s) * B);
    const int rows = 37;
    for (int r = 0; r < rows; ++r) {
        slots[1][r] = r - 18.5L;
        slots[2][r] = 0.25L * r + 1;
    }
    for (const char* term : {"V1*V2^2-(V1+3)/V2", "-V1^3", "V2^V1", "(V1-10)/2*V2^-2", "Y=V1*2"}) {
        const CompiledTerm t(term);
        std::vector<Extended> out(B), scratch(static_cast<std::size_t>(t.depth()) * B);
        t.evaluateBlock(slots.data(), rows, out.data(), scratch.data());
        for (int r = 0; r < rows; ++r) {
            std::array<Extended, kTermSlotCount + 1> one{};
            one[1] = slots[1][r];
            one[2] = slots[2][r];
            EXPECT_EQ(out[static_cast<std::size_t>(r)], t.evaluateRow(one.data(), nullptr))
                << term << " row " << r;
        }
    }
    // The assignment wrote slot 102 for every row.
    EXPECT_EQ(slots[kAssignmentSlot][5], 2 * (5 - 18.5L));
}

TEST(TermExpression, PowerRules) {
    EXPECT_EQ(termPower(0, 0), 1);
    EXPECT_EQ(termPower(-2, 3), -8);
    EXPECT_EQ(termPower(2, -3), 0.125L);
    EXPECT_TRUE(std::isnan(termPower(-8, 1.0L / 3)));
    EXPECT_TRUE(std::isinf(termPower(0, -1)));
}

} // namespace
