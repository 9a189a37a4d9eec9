// The kernel command of kolpex-batch: the example against its expected report (written by
// tests/golden/kernel_reference.py, see NOTAS.md there), the chart file and the refusals.
#include "kernel/batch/KernelBatch.h"
#include "batch/BatchRunner.h"
#include "data/DataTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace kolpex;
using namespace kolpex::batch;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = KOLPEX_SOURCE_DIR;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs an analysis file whose table is the example's, with the chart (if any) in the test's folder.
Outcome run(nlohmann::json file) {
    file["table"] = (kSource / "examples/kernel/dados.db").string();
    std::ostringstream out, err;
    const int status = runAnalysisText(file.dump(), fs::current_path(), 1234, out, err);
    return {status, out.str(), err.str()};
}

TEST(KernelBatch, ExampleMatchesItsExpectedReport) {
    auto file = nlohmann::json::parse(readFile(kSource / "examples/kernel/kernel.json"));
    ASSERT_EQ(file.at("chart"), "densidade.svg");
    file.erase("chart");
    const Outcome r = run(file);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, readFile(kSource / "tests/golden/kernel_producao/esperado.txt"));
    EXPECT_EQ(r.err, readFile(kSource / "tests/golden/kernel_producao/mensagens.txt"));
}

TEST(KernelBatch, WritesTheChartAndCanLeaveTheReportOut) {
    fs::remove("curva.svg");
    const Outcome r =
        run({{"analysis", "kernel"}, {"variable", "PROD"}, {"report", false}, {"chart", "curva.svg"}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    const std::string svg = readFile("curva.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find(">densidade kernel<"), std::string::npos);
    EXPECT_NE(svg.find(">Kernel estimator<"), std::string::npos);
    // 200 points by default: 199 blanks between the polyline's pairs.
    const auto begin = svg.find("points=\"") + 8;
    const std::string points = svg.substr(begin, svg.find('"', begin) - begin);
    EXPECT_EQ(std::count(points.begin(), points.end(), ','), 200);
    fs::remove("curva.svg");
}

TEST(KernelBatch, UsersHUnderRuleFive) {
    // A decimal comma is the same h.
    for (const nlohmann::json& h : {nlohmann::json(0.8), nlohmann::json("0,8")}) {
        const Outcome r = run(
            {{"analysis", "kernel"}, {"variable", "PROD"}, {"bandwidth", "5"}, {"h", h}, {"points", "11"}});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "info: h = 0.8; células vazias deixadas de fora: 1\n");
        // lo = 3.59 - 1.6 = 1.99, the first point of the estimate.
        EXPECT_NE(r.out.find("\r\nDensity kernel estimator\r\n 1.990000000000 "), std::string::npos);
    }
}

TEST(KernelBatch, RefusalsCarryTheWindowsMessages) {
    struct Case {
        nlohmann::json fields;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{{"points", "10"}}, 1, "error: Número de pontos do gráfico deve ser superior a 10\n"},
        {{{"points", "2.5"}},
         2,
         "error: campo \"points\": \"2.5\" não é um número inteiro válido para o número de pontos\n"},
        // Unbounded work: 10^8 points asked 4 GB before failing.
        {{{"points", "100000000"}}, 1, "error: Número de pontos do gráfico deve ser no máximo 100000\n"},
        {{{"bandwidth", "5"}, {"h", "0"}}, 1, "error: Erro na especificação de h\n"},
        {{{"bandwidth", "5"}, {"h", "-1e400"}}, 1, "error: Erro na especificação de h\n"},
        {{{"bandwidth", "5"}, {"h", "1.2,5"}},
         2,
         "error: campo \"h\": \"1.2,5\" não é um valor numérico válido para h\n"},
        {{{"bandwidth", "5"}, {"h", "NaN"}},
         2,
         "error: campo \"h\": \"NaN\" não é um valor numérico válido para h\n"},
        // Every density 0 and the grid beyond the doubles: no estimate to report as done.
        {{{"bandwidth", "5"}, {"h", "1e400"}},
         1,
         "info: h = 1E400; células vazias deixadas de fora: 1\nerror: Com h = 1E400 a estimativa sai da "
         "faixa "
         "dos números que o relatório e o gráfico guardam (pontos acima de 1E308 ou todas as densidades 0). "
         "Informe outro valor de h.\n"},
        {{{"kernel", "6"}}, 2, "error: campo \"kernel\": use um código de 1 a 5 (recebido \"6\")\n"},
        {{{"chart", "a.gif"}},
         2,
         "error: campo \"chart\": o gráfico é gravado em SVG ou PNG; use um nome terminado em .svg ou "
         ".png\n"},
        // Without the program's picture writer (as in a build without Qt) PNG is refused by name.
        {{{"chart", "a.png"}},
         2,
         "error: campo \"chart\": este kolpex-batch foi compilado sem Qt e não grava PNG; use um nome "
         "terminado em .svg\n"},
        {{{"pontos", "20"}},
         2,
         "error: campo \"pontos\" desconhecido (use table, variable, kernel, bandwidth, h, points, report, "
         "chart, seed)\n"},
        {{{"seed", "-1"}},
         2,
         "error: campo \"seed\": use um número inteiro de 0 a 18446744073709551615, só com algarismos "
         "(recebido \"-1\")\n"},
        {{{"seed", "18446744073709551616"}},
         2,
         "error: campo \"seed\": use um número inteiro de 0 a 18446744073709551615, só com algarismos "
         "(recebido \"18446744073709551616\")\n"},
        {{{"variable", "XX"}}, 2, "error: campo \"variable\": a tabela não tem a coluna \"XX\"\n"},
        {{{"variable", "PARCELA"}, {"report", "sim"}}, 2, "error: campo \"report\": use true ou false\n"},
    };
    for (const auto& c : cases) {
        nlohmann::json file = {{"analysis", "kernel"}, {"variable", "PROD"}};
        for (const auto& [k, v] : c.fields.items())
            file[k] = v;
        const Outcome r = run(file);
        EXPECT_EQ(r.status, c.status) << c.fields.dump();
        EXPECT_EQ(r.err, c.err) << c.fields.dump();
        EXPECT_EQ(r.out, "") << c.fields.dump();
    }
}

// A text column was once "estimated" from random values with exit 0. It is refused now, by name; a
// file saved then with its "seed" is still read (the seed is checked and no longer matters).
TEST(KernelBatch, TextColumnIsRefused) {
    const fs::path table = fs::absolute("kernel_texto.db");
    fs::remove(table);
    {
        auto t = DataTable::create(table.string(), {{"NOME", ColumnType::Text}});
        for (const char* name : {"a", "b", "c", "d", "e"})
            t->appendRow({std::string(name)});
    }
    const std::string refusal =
        "error: Erro: a variável NOME é alfanumérica (texto); a densidade de Kernel só é "
        "estimada de uma variável numérica.\n";
    for (const nlohmann::json& extra : {nlohmann::json::object(), nlohmann::json{{"seed", "99"}}}) {
        nlohmann::json file = {{"analysis", "kernel"}, {"table", table.string()}, {"variable", "NOME"}};
        file.update(extra);
        std::ostringstream out, err;
        EXPECT_EQ(runAnalysisText(file.dump(), fs::current_path(), 7, out, err), 1) << extra.dump();
        EXPECT_EQ(err.str(), refusal);
        EXPECT_EQ(out.str(), "");
    }
    fs::remove(table);
}

// Every way a table can fail says what went wrong, as the other analyses say it, instead of advice
// about accents; and the tables the other analyses read directly (CSV, text) are read here too.
TEST(KernelBatch, TableProblemsSayWhatIsWrong) {
    const fs::path dir = fs::absolute("kernel_tabelas");
    fs::remove_all(dir);
    fs::create_directories(dir / "pasta.db");
    std::ofstream(dir / "estragada.db", std::ios::binary) << "isto não é uma tabela";
    std::ofstream(dir / "dados.csv", std::ios::binary) << "PROD\n1.5\n2.5\n3\n4.25\n";
    std::ofstream(dir / "dados.txt", std::ios::binary) << "1.5\n2.5\n3\n4.25\n";
    auto runOn = [&](const std::string& name, const std::string& variable) {
        const nlohmann::json file = {{"analysis", "kernel"},
                                     {"table", (dir / name).string()},
                                     {"variable", variable},
                                     {"report", false}};
        std::ostringstream out, err;
        const int status = runAnalysisText(file.dump(), fs::current_path(), 1, out, err);
        return Outcome{status, out.str(), err.str()};
    };
    const char* accents = "Tente mudar o nome do diretório e arquivo para um nome sem acentos";
    for (const char* name : {"falta.db", "pasta.db", "estragada.db", "falta.csv"}) {
        const Outcome r = runOn(name, "PROD");
        EXPECT_EQ(r.status, 1) << name;
        // What went wrong comes as the error, whatever advice precedes it.
        const auto error = r.err.find("error: ");
        ASSERT_NE(error, std::string::npos) << name << ": " << r.err;
        EXPECT_EQ(r.err.find(accents, error), std::string::npos) << name << ": " << r.err;
        // "O arquivo "…/falta.db" não existe.", "… não é um arquivo de tabela.", "… não é uma tabela de
        // dados (é de outro tipo ou está danificado)."
        EXPECT_NE(r.err.find((dir / name).string(), error), std::string::npos) << name << ": " << r.err;
    }
    EXPECT_EQ(runOn("dados.csv", "PROD").status, 0);
    const Outcome text = runOn("dados.txt", "Var. 1");
    EXPECT_EQ(text.status, 0) << text.err;
    fs::remove_all(dir);
}

} // namespace
