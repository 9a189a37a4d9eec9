// Chart files written by analysis files: an existing file is kept unless the analysis file answers
// the export's question with "yes"; a failure says why; a run killed while writing leaves nothing
// under the chart's name, and the next run removes what it left.

#include "batch/ChartFiles.h"
#include "batch/BatchRunner.h"
#include "core/Chart.h"
#include "data/FaultPoint.h"
#include "data/TextExport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace kolpex;
using namespace kolpex::batch;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = KOLPEX_SOURCE_DIR;

struct BatchRun {
    int status;
    std::string out, err;
};

BatchRun run(const nlohmann::json& file, const fs::path& base) {
    std::ostringstream out, err;
    const int status = runAnalysisText(file.dump(), base, 1, out, err);
    return {status, out.str(), err.str()};
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// An empty folder of the test's own, by absolute path.
fs::path freshFolder(const std::string& name) {
    fs::remove_all(name);
    fs::create_directories(name);
    return fs::absolute(name);
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A PNG writer for a build without Qt: the bytes only need to be the same for the same chart.
class FakePng {
public:
    FakePng() {
        setPngWriter([](const Chart& chart) { return "PNG " + chartSvg(chart); });
    }
    ~FakePng() { setPngWriter({}); }
};

nlohmann::json kernelFile(const std::string& chart) {
    return {{"analysis", "kernel"},
            {"table", (kSource / "examples/kernel/dados.db").string()},
            {"variable", "PROD"},
            {"report", false},
            {"chart", chart}};
}

nlohmann::json anavaFile() {
    return {{"analysis", "anava"},
            {"table", (kSource / "examples/anova/dbc.db").string()},
            {"model", {"LOCAL", "VARIEDADE"}},
            {"responses", {{{"name", "Y1931"}}}}};
}

struct ChartCase {
    const char* name;
    nlohmann::json file;
    std::vector<std::string> charts; // relative to the analysis file's folder
};

std::vector<ChartCase> chartCases() {
    nlohmann::json plot = anavaFile();
    plot["options"] = {{"VARIEDADE", {{{"test", "tukey"}, {"plot", "medias.svg"}}}}};
    nlohmann::json residuals = anavaFile();
    residuals["diagnostics"] = true;
    residuals["diagnostics_plots"] = "residuos";
    return {
        {"kernel chart", kernelFile("curva.svg"), {"curva.svg"}},
        {"descritiva charts",
         {{"analysis", "descritiva"},
          {"table", (kSource / "examples/descriptive/dados.db").string()},
          {"variables", {"PROD"}},
          {"frequency", {{"histogram", true}}},
          {"charts", "graficos"}},
         {"graficos/PROD.svg", "graficos/PROD.png"}},
        {"anava plot", plot, {"medias.svg"}},
        {"anava diagnostics_plots",
         residuals,
         {"residuos/residuos_1.svg", "residuos/residuos_qq_1.svg", "residuos/residuos_1.png",
          "residuos/residuos_qq_1.png"}},
    };
}

// Every kind of chart file follows the rule of a table's output: a file already there is kept, the
// run says so and ends with status 1, until the analysis file answers "yes" to the question
// "Arquivo já existe. Deseja reescrevê-lo?".
TEST(ChartFiles, AnExistingFileIsKeptUnlessTheAnalysisFileSaysYes) {
    const FakePng png;
    const std::string asked = std::string("question: ") + kExportExists + " -> no";
    for (ChartCase& c : chartCases()) {
        const fs::path folder = freshFolder("existentes");
        const BatchRun first = run(c.file, folder);
        ASSERT_EQ(first.status, 0) << c.name << "\n" << first.err;
        EXPECT_EQ(first.err.find("question:"), std::string::npos) << c.name;
        std::vector<std::string> written;
        for (const std::string& chart : c.charts) {
            written.push_back(readFile(folder / chart));
            EXPECT_NE(written.back(), "") << c.name << " " << chart;
            writeFile(folder / chart, "antigo");
        }

        const BatchRun kept = run(c.file, folder);
        EXPECT_EQ(kept.status, 1) << c.name;
        EXPECT_NE(kept.err.find(asked), std::string::npos) << c.name << "\n" << kept.err;
        EXPECT_NE(kept.err.find("já existe e não foi substituído"), std::string::npos) << c.name << "\n"
                                                                                       << kept.err;
        for (const std::string& chart : c.charts)
            EXPECT_EQ(readFile(folder / chart), "antigo") << c.name << " " << chart;

        c.file["answers"] = {{kExportExists, "yes"}};
        const BatchRun replaced = run(c.file, folder);
        EXPECT_EQ(replaced.status, 0) << c.name << "\n" << replaced.err;
        for (std::size_t i = 0; i < c.charts.size(); ++i)
            EXPECT_EQ(readFile(folder / c.charts[i]), written[i]) << c.name << " " << c.charts[i];
        // No scratch file is left beside the charts.
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(kChartScratchMark), std::string::npos)
                << entry.path();
    }
}

// A chart that cannot be written says why, and leaves nothing behind: neither a part of the chart
// nor its scratch file.
TEST(ChartFiles, AFailureSaysWhy) {
    const fs::path folder = freshFolder("falhas");
    fs::create_directories(folder / "pasta.svg");
    const struct {
        const char* chart;
        int injected; // errno of every write, 0 for none
        const char* reason;
    } cases[] = {
        {"pasta.svg", 0, "o nome é de uma pasta."},
        {"nao/existe/curva.svg", 0, "o arquivo ou a pasta não existe."},
        {"curva.svg", ENOSPC, "o disco está cheio."},
        {"curva.svg", EIO, "erro de leitura ou gravação no disco."},
    };
    for (const auto& c : cases) {
        setErrnoHook([&c](std::string_view) { return c.injected; });
        const BatchRun r = run(kernelFile(c.chart), folder);
        setErrnoHook({});
        EXPECT_EQ(r.status, 1) << c.chart;
        EXPECT_NE(r.err.find("error: Não foi possível gravar"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find((folder / c.chart).string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.chart << "\n" << r.err;
        EXPECT_EQ(namesIn(folder), std::set<std::string>{"pasta.svg"}) << c.chart;
    }
    EXPECT_TRUE(fs::is_directory(folder / "pasta.svg"));
}

// A run killed (SIGKILL) in the middle of writing a chart leaves its scratch file and nothing under
// the chart's name; the next run in that folder removes that scratch file, and only it: a scratch
// file of a run still going, and a file that only looks like one, stay.
TEST(ChartFiles, AKilledRunLeavesNoPartialChartAndTheNextRunClearsItsScratch) {
    const fs::path folder = freshFolder("interrompido");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child stops for good at its first write, its scratch file created and empty.
        setErrnoHook([](std::string_view) {
            for (;;)
                ::pause();
            return 0;
        });
        run(kernelFile("curva.svg"), folder);
        ::_exit(0);
    }
    const std::string scratchOfChild =
        "curva.svg." + std::string(kChartScratchMark) + std::to_string(child) + "-";
    bool started = false;
    for (int i = 0; i < 1000 && !started; ++i) {
        for (const std::string& name : namesIn(folder))
            started = started || name.rfind(scratchOfChild, 0) == 0;
        if (!started)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(started) << "the killed run had not begun to write its chart";
    EXPECT_FALSE(fs::exists(folder / "curva.svg"));

    // Process 1 is always running.
    const std::string living = "curva.svg." + std::string(kChartScratchMark) + "1-abcdef";
    const std::string lookalike = "curva.svg." + std::string(kChartScratchMark) + "x";
    writeFile(folder / living, "");
    writeFile(folder / lookalike, "");
    const BatchRun r = run(kernelFile("curva.svg"), folder);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string svg = readFile(folder / "curva.svg");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"curva.svg", living, lookalike}));
}

} // namespace
