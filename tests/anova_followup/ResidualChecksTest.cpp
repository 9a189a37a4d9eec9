// The residual checks against R on two published data sets, and the cases where a test cannot be
// computed.
//
// References: R 4.x, with d <- read.csv("tests/golden/anava_dic/dados.csv") (PlantGrowth) and
// e <- read.csv("tests/golden/anava_dbc/dados.csv") (barley yields of Immer et al. 1934, MASS::immer),
// factors made with factor():
//   r <- residuals(aov(PESO ~ GRUPO, data = d))
//   r <- residuals(aov(Y1931 ~ LOCAL + VARIEDADE, data = e))          (and Y1932)
//   u <- e[-1, ]; r <- residuals(lm(Y1931 ~ LOCAL + VARIEDADE, data = u))   (an empty cell)
// and, on tests/golden/anava_parcelas_subdivididas/dados.csv (oats, Yates 1935) and
// tests/golden/anava_hierarquico/dados.csv (its blank response row left out), the error line and the
// nested line as fixed terms:
//   r <- residuals(lm(PRODUCAO ~ BLOCO + VARIEDADE + BLOCO:VARIEDADE + DOSE_NITROGENIO +
//                     VARIEDADE:DOSE_NITROGENIO, data = o))
//   r <- residuals(lm(TEOR_P ~ FAZENDA + FAZENDA:TALHAO, data = h[!is.na(h$TEOR_P), ]))
//   shapiro.test(r); bartlett.test(r, g)
//   Levene centred on the medians (what car::leveneTest(r, g, center = median) computes):
//     z <- abs(r - ave(r, g, FUN = median)); anova(lm(z ~ g))
// printed with options(digits = 15).
//
// Tolerances: the residuals and the statistics are exact formulas, held to 1e-9 relative. W and its
// probability come from the same published algorithm as R's (Royston 1995): 1e-7 absolute. The
// chi-square and F probabilities come from the incomplete gamma (about 1e-14) and beta (continued
// fraction to 3e-17 relative) functions: 1e-9 absolute.
#include "anova_followup/ResidualChecks.h"
#include "anova/TableSnapshot.h"
#include "anova/WorkingColumns.h"
#include "anova/WorkingFile.h"

#include "../anova/AnovaTestSupport.h"
#include "../anova/ExampleCsv.h"
#include "../anova/IsolatedFolder.h"
#include "../anova/MemoryTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

using namespace kolpex;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = KOLPEX_SOURCE_DIR;

struct FactorReference {
    const char* factor;
    Extended bartlett;
    std::int32_t bartlettDf;
    Extended bartlettP;
    Extended levene;
    std::int32_t leveneDf1, leveneDf2;
    Extended leveneP;
};

struct DataSetReference {
    const char* name;
    const char* csv;
    std::vector<std::string> model;
    const char* response;
    int droppedRow; // -1: none
    int n;
    Extended w, wP;
    std::vector<FactorReference> factors;
};

void PrintTo(const DataSetReference& r, std::ostream* os) {
    *os << r.name;
}

const DataSetReference kReferences[] = {
    {"PlantGrowth",
     "anava_dic",
     {"GRUPO"},
     "PESO",
     -1,
     30,
     0.966068118874185L,
     0.43789859550621L,
     {{"GRUPO", 2.8785737872361L, 2, 0.237096773634558L, 1.11918569487039L, 2, 27, 0.341226624125474L}}},
    {"immer_Y1931",
     "anava_dbc",
     {"LOCAL", "VARIEDADE"},
     "Y1931",
     -1,
     30,
     0.962428359369297L,
     0.35681402642583L,
     {{"LOCAL", 10.8952440329752L, 5, 0.0534970038451492L, 1.2290101111382L, 5, 24, 0.326287538116686L},
      {"VARIEDADE", 3.92991694151142L, 4, 0.41557364134875L, 0.650169593718321L, 4, 25, 0.632082901412456L}}},
    {"immer_Y1932",
     "anava_dbc",
     {"LOCAL", "VARIEDADE"},
     "Y1932",
     -1,
     30,
     0.990139643128971L,
     0.991781146615498L,
     {{"LOCAL", 4.93288489167066L, 5, 0.424125861367045L, 0.967069567646955L, 5, 24, 0.457469397994202L},
      {"VARIEDADE", 1.71641683044184L, 4, 0.787733370011743L, 0.528979529702616L, 4, 25,
       0.715487625004799L}}},
    {"immer_Y1931_empty_cell",
     "anava_dbc",
     {"LOCAL", "VARIEDADE"},
     "Y1931",
     0,
     29,
     0.961006066444659L,
     0.347957538020178L,
     {{"LOCAL", 9.90592908866265L, 5, 0.0779450082811881L, 1.07184389145047L, 5, 23, 0.401560040000146L},
      {"VARIEDADE", 5.81696484733969L, 4, 0.213240796469007L, 1.16546102577842L, 4, 24, 0.350729242438489L}}},
    {"oats_split_plot",
     "anava_parcelas_subdivididas",
     {"BLOCO", "VARIEDADE", "erro=BLOCO*VARIEDADE", "DOSE_NITROGENIO", "VARIEDADE*DOSE_NITROGENIO"},
     "PRODUCAO",
     -1,
     72,
     0.989874578091398L,
     0.836455415421561L,
     {{"BLOCO", 1.85359902865827L, 5, 0.869008808672172L, 0.565125426854746L, 5, 66, 0.726338984707309L},
      {"VARIEDADE", 2.98290479760367L, 2, 0.225045562157085L, 2.20565010698588L, 2, 69, 0.117888929883947L},
      {"DOSE_NITROGENIO", 1.63782274761476L, 3, 0.650844495462189L, 0.535191470745013L, 3, 68,
       0.659732820886475L}}},
    {"nested_with_blank",
     "anava_hierarquico",
     {"FAZENDA", "TALHAO(FAZENDA)"},
     "TEOR_P",
     -1,
     26,
     0.926283835706745L,
     0.0632375370001743L,
     {{"FAZENDA", 0.031689256963287L, 2, 0.984280237290442L, 0.027036741990013L, 2, 23, 0.973356365248767L}}},
};

// The rows of one analysis as the analysis of variance builds them, and the residuals of its model.
struct Fit {
    std::vector<Extended> residuals;
    std::map<std::string, Grouping> levels; // per main factor
};

Fit fitModel(const DataTable& table, const std::vector<std::string>& model, const std::string& response,
             const std::vector<std::string>& mainFactors) {
    const AnalysisState state = test::finishedModel(model, table, {{response, {}}});
    const std::vector<std::vector<int>> terms = modelTerms(state);
    std::vector<int> factors;
    for (const auto& t : terms)
        factors.insert(factors.end(), t.begin(), t.end());
    const int column = state.variableIndex(response);
    const TableSnapshot snapshot = TableSnapshot::read(table);
    const WorkingFile file(snapshot);
    const WorkingColumns columns = readWorkingColumns(file, factors, {column});
    AnalysisRows::Failure failure = AnalysisRows::Failure::None;
    const AnalysisRows rows =
        AnalysisRows::build(columns, snapshot, column, Transformation::None, factors, failure);
    EXPECT_EQ(failure, AnalysisRows::Failure::None);
    Fit fit;
    bool converged = false;
    fit.residuals = modelResiduals(rows, terms, converged);
    EXPECT_TRUE(converged);
    for (const auto& name : mainFactors)
        fit.levels[name] = rows.group({state.variableIndex(name)});
    return fit;
}

test::MemoryTable tableOf(const DataSetReference& ref) {
    auto csv = test::readExampleCsv((kSource / "tests/golden" / ref.csv / "dados.csv").string());
    if (ref.droppedRow >= 0)
        csv.rows.erase(csv.rows.begin() + ref.droppedRow);
    return test::MemoryTable(csv.columns, csv.rows);
}

void expectRelative(Extended value, Extended reference, Extended tolerance) {
    EXPECT_LE(std::fabs(value - reference), tolerance * std::fabs(reference))
        << static_cast<double>(value) << " vs " << static_cast<double>(reference);
}

class ResidualChecksAgainstR : public ::testing::TestWithParam<DataSetReference> {
protected:
    test::IsolatedFolder folder_;
};

TEST_P(ResidualChecksAgainstR, ShapiroWilkBartlettAndLeveneMatch) {
    const DataSetReference& ref = GetParam();
    const test::MemoryTable table = tableOf(ref);
    std::vector<std::string> mainFactors;
    for (const FactorReference& f : ref.factors)
        mainFactors.push_back(f.factor);
    const Fit fit = fitModel(table, ref.model, ref.response, mainFactors);

    const NormalityCheck normal = residualNormality(fit.residuals);
    ASSERT_EQ(normal.gap, CheckGap::None);
    EXPECT_EQ(normal.n, ref.n);
    EXPECT_NEAR(static_cast<double>(normal.w), static_cast<double>(ref.w), 1e-7);
    EXPECT_NEAR(static_cast<double>(normal.p), static_cast<double>(ref.wP), 1e-7);

    for (const FactorReference& f : ref.factors) {
        SCOPED_TRACE(f.factor);
        const Grouping& g = fit.levels.at(f.factor);
        const VarianceCheck b = bartlettTest(fit.residuals, g.cell, g.cellCount);
        ASSERT_EQ(b.gap, CheckGap::None);
        expectRelative(b.statistic, f.bartlett, 1e-9L);
        EXPECT_EQ(b.df1, f.bartlettDf);
        EXPECT_NEAR(static_cast<double>(b.p), static_cast<double>(f.bartlettP), 1e-9);

        const VarianceCheck l = leveneMedianTest(fit.residuals, g.cell, g.cellCount);
        ASSERT_EQ(l.gap, CheckGap::None);
        expectRelative(l.statistic, f.levene, 1e-9L);
        EXPECT_EQ(l.df1, f.leveneDf1);
        EXPECT_EQ(l.df2, f.leveneDf2);
        EXPECT_NEAR(static_cast<double>(l.p), static_cast<double>(f.leveneP), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(DataSets, ResidualChecksAgainstR, ::testing::ValuesIn(kReferences),
                         [](const auto& info) { return std::string(info.param.name); });

// Without its first row the design has an empty cell: the residuals are the least-squares ones, not
// deviations from cell or margin means. R: residuals(lm(Y1931 ~ LOCAL + VARIEDADE, data = e[-1, ]))[1:3].
TEST(ResidualFit, EmptyCellGivesLeastSquaresResiduals) {
    test::IsolatedFolder folder;
    const test::MemoryTable table = tableOf(kReferences[3]);
    const Fit fit = fitModel(table, {"LOCAL", "VARIEDADE"}, "Y1931", {});
    ASSERT_EQ(fit.residuals.size(), 29U);
    expectRelative(fit.residuals[0], 5.75416666666661L, 1e-9L);
    expectRelative(fit.residuals[1], 18.62083333333334L, 1e-9L);
    expectRelative(fit.residuals[2], -15.31249999999997L, 1e-9L);
}

// A factorial with one value per cell leaves no residual: every test says so instead of computing
// on rounding noise.
TEST(ResidualFit, SaturatedModelLeavesNoResidual) {
    test::IsolatedFolder folder;
    const auto table =
        test::numericTable({"A", "B", "Y"}, {{1, 1, 3.1}, {1, 2, 7.4}, {2, 1, 1.9}, {2, 2, 12.5}});
    const Fit fit = fitModel(table, {"A", "B", "A*B"}, "Y", {"A"});
    for (const Extended r : fit.residuals)
        EXPECT_EQ(r, 0);
    EXPECT_EQ(residualNormality(fit.residuals).gap, CheckGap::NoSpread);
    const Grouping& a = fit.levels.at("A");
    EXPECT_EQ(bartlettTest(fit.residuals, a.cell, a.cellCount).gap, CheckGap::NoSpread);
    EXPECT_EQ(leveneMedianTest(fit.residuals, a.cell, a.cellCount).gap, CheckGap::NoSpread);
}

struct GapCase {
    const char* name;
    std::vector<Extended> residuals;
    std::vector<std::uint32_t> level;
    std::uint32_t levels;
    CheckGap bartlett;
    CheckGap levene;
};

TEST(ResidualChecks, TestsThatCannotBeComputedSayWhy) {
    const GapCase cases[] = {
        {"one level", {-1, 0, 1}, {0, 0, 0}, 1, CheckGap::TooFewValues, CheckGap::TooFewValues},
        {"a level with one residual",
         {-1, 0, 2, 0.5, -0.5, 0},
         {0, 0, 0, 1, 1, 2},
         3,
         CheckGap::SmallLevel,
         CheckGap::None},
        {"a level with equal residuals",
         {-1, 1, 0.5, 0.5},
         {0, 0, 1, 1},
         2,
         CheckGap::ZeroVariance,
         CheckGap::NoSpread},
        {"one residual per level", {-1, 1, 0}, {0, 1, 2}, 3, CheckGap::SmallLevel, CheckGap::NoDfLeft},
        {"no residual at all", {0, 0, 0, 0}, {0, 0, 1, 1}, 2, CheckGap::NoSpread, CheckGap::NoSpread},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const VarianceCheck b = bartlettTest(c.residuals, c.level, c.levels);
        const VarianceCheck l = leveneMedianTest(c.residuals, c.level, c.levels);
        EXPECT_EQ(b.gap, c.bartlett);
        EXPECT_EQ(l.gap, c.levene);
        for (const VarianceCheck& v : {b, l}) {
            EXPECT_FALSE(std::isnan(v.statistic));
            EXPECT_FALSE(std::isnan(v.p));
        }
    }
    EXPECT_EQ(residualNormality(std::vector<Extended>{1, -1}).gap, CheckGap::TooFewValues);
    EXPECT_EQ(residualNormality(std::vector<Extended>{2, 2, 2, 2}).gap, CheckGap::NoSpread);
}

// By hand: levels {0, 1, 3} and {0, 2, 6} have medians 1 and 2, so z = {1, 0, 2} and {2, 0, 4};
// level means 1 and 2, grand mean 1.5; between = 3(0.25) + 3(0.25) = 1.5 on 1 df, within = 2 + 8 =
// 10 on 4 df; F = 1.5 / 2.5 = 0.6.
TEST(ResidualChecks, LeveneByHand) {
    const std::vector<Extended> r{0, 1, 3, 0, 2, 6};
    const std::vector<std::uint32_t> level{0, 0, 0, 1, 1, 1};
    const VarianceCheck l = leveneMedianTest(r, level, 2);
    ASSERT_EQ(l.gap, CheckGap::None);
    expectRelative(l.statistic, 0.6L, 1e-15L);
    EXPECT_EQ(l.df1, 1);
    EXPECT_EQ(l.df2, 4);
}

} // namespace
