#include "batch/BatchRunner.h"
#include "data/DataTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kolpex;
namespace fs = std::filesystem;

namespace {

struct BatchRun {
    int status;
    std::string out, err;
};

class PlanoBatch : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            fs::temp_directory_path() /
            ("kolpex_plano_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    BatchRun run(const std::string& json) {
        std::ostringstream out, err;
        const int status = batch::runAnalysisText(json, dir, 11, out, err);
        return {status, out.str(), err.str()};
    }

    fs::path dir;
};

TEST_F(PlanoBatch, WritesTheTableAndPrintsTheSheet) {
    const BatchRun r = run(R"({"analysis": "plano", "design": "dbc", "repetitions": "4", "first_plot": "101",
        "factors": [{"name": "Adubo", "levels": "3"}, {"name": "cultivar", "levels": 2, "subplot": true}],
        "output": "plano.db"})");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "question: Esta tudo certo com as definições dos fatores? -> yes\n");
    EXPECT_NE(r.out.find("Arquivo: plano.db\r\n"), std::string::npos);
    EXPECT_NE(r.out.find("ADUBO: 1\r\nCULTIVAR: 2\r\n"), std::string::npos);
    const auto table = DataTable::open((dir / "plano.db").string());
    ASSERT_EQ(table->columnCount(), 4);
    EXPECT_EQ(table->column(1).name, "Blocos");
    EXPECT_EQ(table->column(2).name, "ADUBO");
    EXPECT_EQ(table->column(3).name, "CULTIVAR");
    ASSERT_EQ(table->rowCount(), 24);
    EXPECT_EQ(table->cell(0, 0), Cell(101.0));
    EXPECT_EQ(table->cell(23, 0), Cell(124.0));
    // Each block keeps its 6 rows; each whole plot (2 rows) one level of ADUBO and both CULTIVAR levels.
    for (int w = 0; w < 12; ++w) {
        EXPECT_EQ(table->cell(2 * w, 1), Cell(double(w / 3 + 1)));
        EXPECT_EQ(table->cell(2 * w, 2), table->cell(2 * w + 1, 2));
        EXPECT_NE(table->cell(2 * w, 3), table->cell(2 * w + 1, 3));
    }
}

TEST_F(PlanoBatch, AnExistingOutputIsRefusedAndKept) {
    {
        std::ofstream f(dir / "latice.db");
        f << "not mine to replace";
    }
    const BatchRun r = run(R"({"analysis": "plano", "design": "latice", "repetitions": "2", "blocks": "3",
        "block_size": "3", "output": "latice.db"})");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("já existe; o plano não substitui arquivos."), std::string::npos) << r.err;
    std::ifstream f(dir / "latice.db");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "not mine to replace");
}

TEST_F(PlanoBatch, FieldErrorsExitWithTwoNamingTheField) {
    const struct {
        const char* json;
        const char* inMessage;
    } cases[] = {
        {R"({"analysis": "plano", "design": "dic", "factors": [{"name": "A", "levels": "2"}], "output": "a.db",
            "repeticoes": "3"})",
         "campo \"repeticoes\" desconhecido"},
        {R"({"analysis": "plano", "design": "dic", "factors": [{"name": "A", "levels": "2", "nivel": 1}],
            "output": "a.db"})",
         "campo \"factors[0].nivel\" desconhecido"},
        {R"({"analysis": "plano", "design": "latice", "blocks": "3", "block_size": "3", "output": "a.db",
            "factors": []})",
         "campo \"factors\" desconhecido"},
        {R"({"analysis": "plano", "design": "dql", "output": "a.db"})", "delineamento desconhecido \"dql\""},
        {R"({"analysis": "plano", "design": "dbc", "output": "a.db"})", "campo \"factors\""},
        {R"({"analysis": "plano", "design": "dbc", "output": "a.db", "factors": [{"name": "A", "levels": "2",
            "subplot": true}, {"name": "B", "levels": "2"}]})",
         "campo \"factors[1]\": os fatores da parcela vêm antes"},
        {R"({"analysis": "plano", "design": "latice", "blocks": "3", "output": "a.db"})",
         "\"block_size\" ausente"},
        // A seed is a whole number of digits that fits in 64 bits, as --seed.
        {R"({"analysis": "plano", "design": "latice", "blocks": "3", "block_size": "3", "output": "a.db",
            "seed": 1.5})",
         "campo \"seed\": use um número inteiro de 0 a 18446744073709551615"},
        {R"({"analysis": "plano", "design": "dic", "factors": [{"name": "A", "levels": "2"}], "output": "a.db",
            "seed": "-1"})",
         "campo \"seed\": use um número inteiro de 0 a 18446744073709551615"},
        {R"({"analysis": "plano", "design": "dbc", "factors": [{"name": "A", "levels": "2"}], "output": "a.db",
            "seed": "18446744073709551616"})",
         "campo \"seed\": use um número inteiro de 0 a 18446744073709551615"},
    };
    for (const auto& c : cases) {
        const BatchRun r = run(c.json);
        EXPECT_EQ(r.status, 2) << c.json;
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "a.db"));
    }
}

TEST_F(PlanoBatch, TheWindowsChecksRefuseWithExitOne) {
    const struct {
        const char* json;
        const char* log;
    } cases[] = {
        {R"({"analysis": "plano", "design": "dic", "repetitions": "0", "factors": [{"name": "A", "levels": "2"}],
            "output": "a.db"})",
         "error: Número de repetições deve ser maior que 0\n"},
        {R"({"analysis": "plano", "design": "dbc", "factors": [{"name": "dose", "levels": "2"},
            {"name": "DOSE", "levels": "3"}], "output": "a.db"})",
         "error: Nomes repetidos dos fatores\n"},
        {R"({"analysis": "plano", "design": "dbc", "factors": [{"name": "A", "levels": "2"},
            {"name": "B", "levels": "1", "subplot": true}], "output": "a.db"})",
         "error: Fator 1 da subparcela: o fator precisa de um nome e de um número de níveis inteiro maior ou "
         "igual "
         "a 2 (nome \"B\", níveis \"1\")\n"},
        {R"({"analysis": "plano", "design": "dbc", "first_plot": "x", "factors": [{"name": "A", "levels": "2"}],
            "output": "a.db"})",
         "error: Número da parcela inicial inválido: \"x\"\n"},
        {R"({"analysis": "plano", "design": "latice", "blocks": "3", "block_size": "1", "output": "a.db"})",
         "warning: Aviso: isso não é látice quadrado - v=k*k\nerror: Erro: k deve ser maior igual a 2\n"},
        // Blocks larger than their number: no lattice, so no empty table and no empty sheet.
        {R"({"analysis": "plano", "design": "latice", "repetitions": "4", "blocks": "3", "block_size": "4",
            "output": "a.db"})",
         "warning: Aviso: isso não é látice quadrado - v=k*k\nerror: Erro: o tamanho dos blocos (k) não pode "
         "ser "
         "maior que o número de blocos (s); use k = s (látice quadrado) ou k menor que s (látice "
         "retangular)\n"},
        {R"({"analysis": "plano", "design": "dbc", "factors": [{"name": "A", "levels": "2"}], "output": "a.db",
            "answers": {"Esta tudo certo com as definições dos fatores?": "no"}})",
         "question: Esta tudo certo com as definições dos fatores? -> no\n"},
    };
    for (const auto& c : cases) {
        const BatchRun r = run(c.json);
        EXPECT_EQ(r.status, 1) << c.json;
        EXPECT_EQ(r.err, c.log);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(dir / "a.db"));
    }
}

TEST_F(PlanoBatch, TheSameSeedGivesTheSamePlan) {
    const std::string json = R"({"analysis": "plano", "design": "latice", "repetitions": "3", "blocks": "4",
        "block_size": "4", "output": "OUT"})";
    const auto with = [&](const char* name) {
        std::string j = json;
        j.replace(j.find("OUT"), 3, name);
        return j;
    };
    const BatchRun a = run(with("a.db")), b = run(with("b.db"));
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    EXPECT_EQ(a.out.substr(a.out.find("Plantio")), b.out.substr(b.out.find("Plantio")));
}

// A plan that carries its seed is drawn from it whatever the run's --seed: the same sheet as a run
// with that seed and no field, for both kinds of plan.
TEST_F(PlanoBatch, ASavedSeedOverridesTheRunsSeed) {
    const char* const plans[] = {
        R"({"analysis": "plano", "design": "latice", "repetitions": "3", "blocks": "4", "block_size": "4",
            "output": "OUT")",
        R"({"analysis": "plano", "design": "dbc", "repetitions": "3", "factors": [{"name": "A", "levels": "5"},
            {"name": "B", "levels": "3", "subplot": true}], "output": "OUT")",
    };
    for (const char* plan : plans) {
        const auto runWith = [&](const char* output, const char* seedField, unsigned long long seed) {
            std::string j = plan;
            fs::remove(dir / output);
            j.replace(j.find("OUT"), 3, output);
            j += seedField;
            j += "}";
            std::ostringstream out, err;
            const int status = batch::runAnalysisText(j, dir, seed, out, err);
            EXPECT_EQ(status, 0) << err.str();
            return out.str().substr(out.str().find("Plantio"));
        };
        const std::string bySeed = runWith("a.db", "", 18446744073709551615ull);
        EXPECT_EQ(runWith("b.db", R"(, "seed": "18446744073709551615")", 3), bySeed) << plan;
        EXPECT_NE(runWith("c.db", "", 3), bySeed) << plan;
    }
}

} // namespace
