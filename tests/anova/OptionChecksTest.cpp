#include "anova/OptionChecks.h"
#include "anova/AnalysisState.h"
#include "anova/AnovaMessages.h"
#include "anova/Transformation.h"
#include "core/TypedNumber.h"

#include "../support/Tolerance.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kolpex;

namespace {

// The level is read as typed, with a decimal comma or point, and must lie strictly between 0 and 1;
// anything else is refused naming the box and repeating the text, never replaced by 0.05.
TEST(OptionChecks, SignificanceLevelIsReadAsTypedOrRefused) {
    const struct {
        const char* text;
        std::optional<Extended> alpha;
    } cases[] = {
        {"0.01", 0.01L},         {"0,01", 0.01L},         {" 0,1 ", 0.1L},       {".5", 0.5L},
        {"1e-2", 0.01L},         {"0.999", 0.999L},       {"0", std::nullopt},   {"1", std::nullopt},
        {"7", std::nullopt},     {"-0.05", std::nullopt}, {"", std::nullopt},    {"abc", std::nullopt},
        {"0,0.1", std::nullopt}, {"5%", std::nullopt},    {"nan", std::nullopt}, {"0.05.", std::nullopt},
    };
    for (const auto& c : cases) {
        const SignificanceLevel level = readSignificanceLevel(c.text);
        EXPECT_EQ(level.alpha, c.alpha) << c.text;
        if (c.alpha)
            EXPECT_EQ(level.refusal, "") << c.text;
        else
            EXPECT_EQ(level.refusal,
                      std::string("nível de significância errado!\rNível de significância: \"") + c.text +
                          "\" não é um número maior que 0 e menor que 1.\r"
                          "Digite, por exemplo, 0,05 ou 0.05.")
                << c.text;
    }
}

// b, k and the two orders are whole numbers typed with a comma or a point; a refusal keeps the
// record as it was and names the box at fault.
TEST(OptionChecks, ComplexVarianceTakesWholeNumbersAndNamesTheBoxAtFault) {
    const std::string refused = std::string(anova_msg::kBadComplexVariance) + "\r";
    const struct {
        ComplexVarianceInput in;
        int errors;
        std::optional<std::string> message;
    } cases[] = {
        {{"1", "2", "1", "2"}, 2, std::nullopt},
        {{"3,0", " 4 ", "1.0", "3"}, 3, std::nullopt},
        {{"0", "1", "2", "1"}, 2, std::nullopt}, // b = 0 is allowed
        {{"2.5", "4", "1", "2"}, 2, refused + "b: \"2.5\" não é um número inteiro"},
        {{"2", "3,5", "1", "2"}, 2, refused + "k: \"3,5\" não é um número inteiro"},
        {{"2", "3", "x", "2"}, 2, refused + "QMEa: \"x\" não é um número inteiro"},
        {{"2", "3", "1", ""}, 2, refused + "QMEb: \"\" não é um número inteiro"},
        {{"1", "2", "1", "1"}, 2, refused + "QMEa e QMEb: as ordens devem ser diferentes"},
        {{"1", "2", "1", "3"}, 2, refused + "QMEb: a ordem deve ser de 1 até o número de erros (2)"},
        {{"1", "2", "0", "1"}, 2, refused + "QMEa: a ordem deve ser de 1 até o número de erros (2)"},
        {{"1", "0", "1", "2"}, 2, refused + "k: não pode ser zero"},
    };
    for (const auto& c : cases) {
        ComplexVariance r;
        r.b = 9;
        const auto message = readComplexVariance(c.in, c.errors, r);
        EXPECT_EQ(message, c.message) << c.in.b << " " << c.in.k << " " << c.in.qmea << " " << c.in.qmeb;
        if (!message)
            EXPECT_EQ(r.b, *typedReal(c.in.b));
        else
            EXPECT_EQ(r.b, 9) << "a refusal leaves the record alone";
    }
    ComplexVariance r;
    ASSERT_FALSE(readComplexVariance({"3,0", "4", "1", "2"}, 2, r));
    EXPECT_EQ(r.b, 3);
    EXPECT_EQ(r.k, 4);
    EXPECT_EQ(r.qmeaOrder, 1);
    EXPECT_EQ(r.qmebOrder, 2);
}

TEST(OptionChecks, RegressionModelHasOneToTenTerms) {
    std::vector<int> terms;
    EXPECT_FALSE(readRegressionModel({10, 1, 2, 3, 4, 5, 6, 7, 8, 9}, terms).has_value());
    EXPECT_EQ(terms, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(readRegressionModel({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 24}, terms),
              anova_msg::kBadRegressionModel);
    EXPECT_EQ(readRegressionModel({}, terms), anova_msg::kBadRegressionModel);
    EXPECT_FALSE(readRegressionModel({24, 2, 2}, terms).has_value());
    EXPECT_EQ(terms, (std::vector<int>{2, 24}));
}

TEST(OptionSlots, SevenPerLineAndNoneOnErrorLines) {
    AnalysisState s;
    s.resetModel();
    s.addLine("A");
    s.addLine("erro=BLOCO*A");
    s.finishModel();
    s.assignLineTypes();
    int slot = -1;
    for (int k = 0; k < 7; ++k) {
        ASSERT_FALSE(s.openOptionSlot(0, slot).has_value());
        EXPECT_EQ(slot, k);
    }
    EXPECT_EQ(s.openOptionSlot(0, slot), anova_msg::kSlotLimit) << "the eighth click";
    EXPECT_EQ(s.lines[0].optionCount, 7);
    EXPECT_EQ(s.openOptionSlot(1, slot), anova_msg::kErrorLineNoTest);
    s.cancelOptionSlot(0);
    EXPECT_EQ(s.lines[0].optionCount, 6);
    s.assignLineTypes();
    EXPECT_EQ(s.lines[0].optionCount, 0) << "the options dialog's activation resets the counts";
}

TEST(Transformations, FiveAtMostAndNoneTakesBackTheSlot) {
    AnalysisState s;
    s.responses = {{"PROD", {}}};
    EXPECT_FALSE(s.addTransformation(0, Transformation::None).has_value());
    EXPECT_TRUE(s.responses[0].transformations.empty());
    for (int k = 1; k <= 5; ++k)
        ASSERT_FALSE(s.addTransformation(0, static_cast<Transformation>(k)).has_value());
    EXPECT_EQ(s.addTransformation(0, Transformation::Sqrt), anova_msg::kSlotLimit) << "the sixth click";
    s.resetTransformations();
    EXPECT_TRUE(s.responses[0].transformations.empty());
}

TEST(Transformations, DomainsAndValues) {
    EXPECT_FALSE(transformValue(Transformation::SqrtPlusHalf, -0.6L).has_value());
    EXPECT_FALSE(transformValue(Transformation::SqrtPlusOne, -1.1L).has_value());
    EXPECT_FALSE(transformValue(Transformation::Sqrt, -1e-300L).has_value());
    EXPECT_FALSE(transformValue(Transformation::Log10, 0.0L).has_value());
    EXPECT_FALSE(transformValue(Transformation::Ln, -1.0L).has_value());
    // The logarithms' last bits differ between processors and libraries, so the values get 4 units
    // in the last place of the extended format; the references are exact (3, -3, 2, 1.5) or ln 2 to
    // 21 digits (mpmath). Square roots are correctly rounded everywhere; only the square root of 0
    // is compared exactly.
    struct Case {
        Transformation t;
        Extended y;
        Extended expected;
    };
    const Case cases[] = {
        {Transformation::SqrtPlusHalf, -0.5L, 0.0L},
        {Transformation::SqrtPlusOne, 3.0L, 2.0L},
        {Transformation::Sqrt, 0.0L, 0.0L},
        {Transformation::Sqrt, 2.25L, 1.5L},
        {Transformation::Log10, 1000.0L, 3.0L},
        {Transformation::Log10, 0.001L, -3.0L},
        {Transformation::Ln, 2.0L, 0.693147180559945309417L},
    };
    for (const Case& c : cases) {
        const auto value = transformValue(c.t, c.y);
        ASSERT_TRUE(value.has_value()) << static_cast<int>(c.t) << " at " << static_cast<double>(c.y);
        if (c.expected == 0) {
            EXPECT_EQ(*value, 0.0L) << "the square root of 0";
        } else {
            EXPECT_PRED_FORMAT3(test::WithinUlps, *value, c.expected, 4);
        }
    }
    EXPECT_EQ(transformationLabel(Transformation::Log10), "Logarítmo base 10 de Y  - Log10 ( Y )");
    EXPECT_EQ(transformationCaption(Transformation::SqrtPlusHalf), "( X + 0.5 ) ^ 0.5");
    EXPECT_FALSE(transformationFromCode(6).has_value());
}

} // namespace
