// The data vector read from a table, the messages of a column that cannot be estimated, the estimate's
// failures and the report printed into the editor.
#include "kernel/KernelAnalysis.h"
#include "core/ReportDocument.h"
#include "core/ScriptedInteraction.h"
#include "data/DataTable.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kolpex;
namespace fs = std::filesystem;

namespace {

class KernelTable : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = (fs::current_path() /
                 (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db"))
                    .string();
        fs::remove(path_);
        table_ = DataTable::create(path_, {{"PROD", ColumnType::Numeric}, {"TRAT", ColumnType::Text}});
    }
    void TearDown() override {
        table_.reset();
        fs::remove(path_);
    }
    std::string path_;
    std::unique_ptr<DataTable> table_;
};

TEST_F(KernelTable, EmptyCellsAreLeftOutAndCounted) {
    table_->appendRow({3.5, std::string("a")});
    table_->appendRow({Null{}, std::string("b")});
    table_->appendRow({1.25, Null{}});
    table_->appendRow({Null{}, std::string("a")});
    table_->appendRow({-2.0, std::string("c")});
    ScriptedInteraction ui;
    const KernelSample s = readKernelSample(*table_, 0);
    EXPECT_TRUE(ui.log().empty());
    EXPECT_EQ(s.leftOut, 2);
    ASSERT_EQ(s.data.rows(), 3);
    EXPECT_EQ(s.data.item(0, 0), 3.5L);
    EXPECT_EQ(s.data.item(1, 0), 1.25L);
    EXPECT_EQ(s.data.item(2, 0), -2.0L);
    ReportDocument trelat;
    noteLeftOut(s, trelat);
    EXPECT_EQ(trelat.text(), "Células vazias deixadas de fora: 2\r\n");
}

// A text column has no numbers to estimate from: it is refused by name, never filled with others.
TEST_F(KernelTable, TextColumnIsRefusedByName) {
    for (int i = 0; i < 6; ++i)
        table_->appendRow({1.0 + i, i == 2 ? Cell(Null{}) : Cell(std::string("x"))});
    EXPECT_EQ(textColumnRefusal(*table_, 1).value_or(""),
              "Erro: a variável TRAT é alfanumérica (texto); a densidade de Kernel só é estimada de uma "
              "variável numérica.");
    EXPECT_FALSE(textColumnRefusal(*table_, 0));
}

TEST_F(KernelTable, FewerThanTwoValuesGetAClearMessage) {
    table_->appendRow({Null{}, std::string("a")});
    table_->appendRow({4.0, std::string("a")});
    ScriptedInteraction ui;
    const KernelSample one = readKernelSample(*table_, 0);
    EXPECT_EQ(sampleTooSmall(one, "PROD").value_or(""),
              "A variável PROD tem 1 valor preenchido: são precisos ao menos dois para estimar a densidade.");
    table_->appendRow({5.0, std::string("a")});
    EXPECT_FALSE(sampleTooSmall(readKernelSample(*table_, 0), "PROD"));
}

TEST(KernelEstimate, SortsTheCallersVectorAndStoresH) {
    Matrizes data{{3}, {1}, {2}, {5}};
    KernelSettings settings;
    settings.rule = BandwidthRule::H4;
    settings.points = 20;
    const Matrizes est = EstimateKernel(data, settings);
    ASSERT_FALSE(est.error);
    EXPECT_EQ(est.rows(), 20);
    EXPECT_EQ(est.cols(), 2);
    const Extended sorted[] = {1, 2, 3, 5};
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(data.item(i, 0), sorted[i]);
    // n = 4: t = 3 and 1 are whole: Q3 = (3 + 5)/2 = 4, Q1 = (1 + 2)/2 = 1.5, h = 0.79 * 2.5 * 4^(-1/5).
    EXPECT_NEAR(static_cast<double>(settings.userH), 0.79 * 2.5 * std::pow(4.0, -0.2), 1e-15);
}

TEST(KernelEstimate, RefusedInputsSetTheErrorFlag) {
    KernelSettings settings;
    Matrizes twoColumns{{1, 2}, {3, 4}};
    EXPECT_TRUE(EstimateKernel(twoColumns, settings).error);
    Matrizes constant{{2}, {2}, {2}};
    const Matrizes est = EstimateKernel(constant, settings);
    EXPECT_TRUE(est.error);
    EXPECT_EQ(settings.userH, 0.0L);
    EXPECT_EQ(bandwidthFailure(0), "O valor de h obtido (0) não é positivo: os dados não variam. Escolha "
                                   "outra regra de h ou informe h.");
    // A user's h that is not above 0 cannot reach the estimate from a window, but is refused here too.
    settings.rule = BandwidthRule::Usuario;
    settings.userH = -1;
    EXPECT_TRUE(EstimateKernel(Matrizes{{1}, {2}}, settings).error);
}

// The estimate is printed and drawn as doubles: an h whose grid or densities leave their range is
// refused (by name, with the h) instead of giving x = inf or densities that are all 0.
TEST(KernelEstimate, AnHBeyondTheRangeOfTheNumbersIsRefused) {
    struct Case {
        Extended h;
        KernelCode kernel;
        bool refused;
    };
    const Case cases[] = {
        {1e400L, KernelCode::Gaussiana, true},  // grid points beyond 1e308
        {1e-400L, KernelCode::Gaussiana, true}, // every density underflows to 0
        {1e-400L, KernelCode::Epanechnikov, true},
        {1e-3L, KernelCode::Epanechnikov, true}, // every grid point misses the narrow bumps
        {1e300L, KernelCode::Gaussiana, false},  // wide but still representable
        {0.5L, KernelCode::Epanechnikov, false},
    };
    for (const Case& c : cases) {
        KernelSettings settings;
        settings.rule = BandwidthRule::Usuario;
        settings.userH = c.h;
        settings.kernel = c.kernel;
        settings.points = 50;
        const Matrizes est = EstimateKernel(Matrizes{{1}, {2}, {4}}, settings);
        EXPECT_EQ(est.error, c.refused) << static_cast<double>(c.h);
        EXPECT_EQ(est.rows(), c.refused ? 0 : 50);
    }
    EXPECT_EQ(bandwidthFailure(1e400L),
              "Com h = 1E400 a estimativa sai da faixa dos números que o relatório e o gráfico guardam "
              "(pontos acima de 1E308 ou todas as densidades 0). Informe outro valor de h.");
}

TEST(KernelEstimate, PointsAreBoundedBothWays) {
    EXPECT_EQ(pointsRefusal(10).value_or(""), "Número de pontos do gráfico deve ser superior a 10");
    EXPECT_FALSE(pointsRefusal(11));
    EXPECT_FALSE(pointsRefusal(100000));
    EXPECT_EQ(pointsRefusal(100001).value_or(""), "Número de pontos do gráfico deve ser no máximo 100000");
}

TEST(KernelEstimate, ReportHoldsBothMatricesWithTwelveDecimals) {
    Matrizes data{{0.5}, {-1.25}};
    Matrizes est{{-3, 0.1}, {1, 0.000000000000499}};
    ReportDocument trelat;
    trelat.setText("   Kernel estimator  \r\n\r\n\r\n");
    PrintKernelReport(data, est, trelat);
    EXPECT_EQ(trelat.text(), "   Kernel estimator  \r\n\r\n\r\n"
                             "\r\nDados originais\r\n"
                             " 0.500000000000 \r\n\r\n"
                             "-1.250000000000 \r\n\r\n"
                             "\r\nDensity kernel estimator\r\n"
                             "-3.000000000000  0.100000000000 \r\n\r\n"
                             " 1.000000000000  0.000000000000 \r\n\r\n");
}

} // namespace
