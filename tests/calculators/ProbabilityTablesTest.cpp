// The full probability tables: their layout, their rows against Boost.Math, and the rules that
// leave rows out.

#include "calculators/BinomialCalculator.h"
#include "calculators/PoissonCalculator.h"
#include "core/ScriptedInteraction.h"

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace kolpex;
namespace bm = boost::math;

namespace {

const std::string kLine = std::string(80, '-') + "\r\n";
const std::string kNote =
    "Obs Se alguns valores de Y forem omitidos é porque P(Y=y)<=1e-19 ou P(Y<=y)>=1-1e-19)\r\n";

struct Row {
    long long y;
    long double pmf;
    long double cdf;
    std::string text;
};

// The rows between the rule under the column heads and the closing rule.
std::vector<Row> rowsOf(const std::string& table) {
    std::vector<Row> rows;
    std::size_t pos = table.find("P(Y <= y)\r\n") + std::string("P(Y <= y)\r\n").size() + kLine.size();
    const std::size_t end = table.size() - kLine.size() - kNote.size();
    while (pos < end) {
        const std::size_t eol = table.find("\r\n", pos);
        Row r;
        r.text = table.substr(pos, eol - pos);
        std::istringstream in(r.text);
        in >> r.y >> r.pmf >> r.cdf;
        rows.push_back(r);
        pos = eol + 2;
    }
    return rows;
}

template <typename Pdf>
void expectTableRows(const std::vector<Row>& rows, Pdf pdf, long long last, long double relative,
                     long double absolute) {
    ASSERT_FALSE(rows.empty());
    std::size_t i = 0;
    for (long long y = 0; y <= last; ++y) {
        const long double p = pdf(y);
        const bool present = i < rows.size() && rows[i].y == y;
        if (p >= 1e-18L + 2 * absolute && rows.back().y >= y) {
            EXPECT_TRUE(present) << "missing y " << y;
        }
        if (!present)
            continue;
        EXPECT_GE(rows[i].pmf, 1e-18L - absolute) << rows[i].text;
        EXPECT_NEAR(rows[i].pmf, p, relative * p + absolute) << rows[i].text;
        if (i + 1 < rows.size()) {
            EXPECT_LT(rows[i].cdf, 0.9999999999999999999L) << rows[i].text;
        }
        ++i;
    }
    EXPECT_EQ(i, rows.size()) << "rows out of order";
}

} // namespace

TEST(ProbabilityTables, BinomialTableLayoutAndRows) {
    ScriptedInteraction ui;
    ReportDocument startup;
    ASSERT_TRUE(tabulateBinomial("10", "0.5", ui, startup));
    // Label, one blank, then n in 22 and P in 22 with 8 decimals.
    const std::string header = kLine + "Tamanho da amostra (n) : " + " " + std::string(20, ' ') + "10\r\n" +
                               "Probabilidade de sucesso (p): " + " " + std::string(12, ' ') +
                               "0.50000000\r\n" + kLine +
                               "         y              P(Y = y)             P(Y <= y)\r\n" + kLine;
    const std::string& t = startup.text();
    ASSERT_EQ(t.substr(0, header.size()), header);
    ASSERT_EQ(t.substr(t.size() - kLine.size() - kNote.size()), kLine + kNote);
    const auto rows = rowsOf(t);
    ASSERT_EQ(rows.size(), 11u);
    const bm::binomial_distribution<long double> B(10, 0.5L);
    for (const Row& r : rows) {
        EXPECT_EQ(r.text.size(), 65u) << r.text; // 21 + 1 + 21 + 1 + 21
        EXPECT_NEAR(r.pmf, bm::pdf(B, r.y), 5e-15L) << r.text;
        EXPECT_NEAR(r.cdf, bm::cdf(B, r.y), 5e-15L) << r.text;
    }
    EXPECT_EQ(rows.front().y, 0);
    EXPECT_EQ(rows.back().y, 10);
    EXPECT_TRUE(ui.log().empty());
}

TEST(ProbabilityTables, LargeBinomialAsksAndLeavesOutNegligibleRows) {
    ScriptedInteraction ui;
    ReportDocument startup;
    ASSERT_TRUE(tabulateBinomial("2000", "0.5", ui, startup));
    EXPECT_EQ(ui.log(), std::vector<std::string>{
                            "question: Tamanho de amostra muito grande. Continua assim mesmo? -> yes"});
    const auto rows = rowsOf(startup.text());
    ASSERT_FALSE(rows.empty());
    const bm::binomial_distribution<long double> B(2000, 0.5L);
    // P(Y = y) comes as a difference of two distribution values: near the ends, where the values
    // themselves are near 0 or 1, it is good to a few 1e-19, so rows whose probability is within
    // that of 1e-18 may go either way. Every row is checked to that accuracy, every y whose
    // probability is clearly above 1e-18 must be there, and no row follows the first whose
    // cumulative probability reaches 1 - 1e-19.
    expectTableRows(
        rows, [&](long long y) { return bm::pdf(B, y); }, 2000, 1e-10L, 3e-19L);
}

TEST(ProbabilityTables, PoissonTableLayoutAndRows) {
    ScriptedInteraction ui;
    ReportDocument startup;
    ASSERT_TRUE(tabulatePoisson("0.5", ui, startup));
    // Label, one blank, then k in 30 with 18 decimals.
    const std::string header = kLine + "Média (k) da Poisson: " + " " + std::string(10, ' ') +
                               "0.500000000000000000\r\n" + kLine +
                               "         y                P(Y = y)             P(Y <= y)\r\n" + kLine;
    const std::string& t = startup.text();
    ASSERT_EQ(t.substr(0, header.size()), header);
    const auto rows = rowsOf(t);
    const bm::poisson_distribution<long double> Po(0.5L);
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].y, static_cast<long long>(i));
        EXPECT_EQ(rows[i].text.size(), 56u) << rows[i].text; // 12 + 1 + 21 + 1 + 21
        EXPECT_NEAR(rows[i].pmf, bm::pdf(Po, rows[i].y), 5e-15L) << rows[i].text;
        EXPECT_NEAR(rows[i].cdf, bm::cdf(Po, rows[i].y), 5e-15L) << rows[i].text;
    }
    // The last row is y = 15: P(Y = 16) = 4.3e-19 (Boost) is below 1e-18, and so is every later one.
    EXPECT_EQ(rows.back().y, 15);
}

TEST(ProbabilityTables, PoissonWithALargeMeanStartsWhereTheRowsDo) {
    // For mean 2000, P(Y <= y) is 0 to working precision far below the mean; those rows are not
    // written, and the table still starts at the first y whose probability reaches 1e-18.
    ScriptedInteraction ui;
    ReportDocument startup;
    ASSERT_TRUE(tabulatePoisson("2000", ui, startup));
    const auto rows = rowsOf(startup.text());
    const bm::poisson_distribution<long double> Po(2000);
    expectTableRows(
        rows, [&](long long y) { return bm::pdf(Po, y); }, 4000, 1e-10L, 8e-19L);
}
