// The descriptive statistics on a table of a million rows (run from a scratch folder; it writes and
// removes bench-descritiva.db there): one variable with every option ticked, the same by the 1000
// levels of a classification column, and the Shapiro-Wilk test on 5000 values. Each timing covers
// the analysis as "Analisar" runs it: reading the column, sorting each sample and writing the report.

#include "core/ReportDocument.h"
#include "data/DataTable.h"
#include "descriptive/DescriptiveAnalysis.h"
#include "shapiro_wilk/ShapiroWilk.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace kolpex;

namespace {

constexpr std::int64_t kRows = 1'000'000;
const std::string kPath = "bench-descritiva.db";

const DataTable& millionRows() {
    static const std::unique_ptr<DataTable> table = [] {
        std::filesystem::remove(kPath);
        auto t = DataTable::create(kPath, {{"GRUPO", ColumnType::Numeric}, {"Y", ColumnType::Numeric}});
        std::mt19937_64 engine(42);
        std::normal_distribution<double> normal(350, 25);
        std::uniform_int_distribution<int> level(1, 1000);
        DataTable::Batch batch(*t);
        std::vector<Cell> row(2);
        for (std::int64_t r = 0; r < kRows; ++r) {
            row[0] = Cell(double(level(engine)));
            // Values to one decimal, as typed data are: ties for the rank tests.
            row[1] = Cell(std::round(normal(engine) * 10) / 10);
            t->appendRow(row);
        }
        batch.commit();
        return t;
    }();
    return *table;
}

DescriptiveRequest everyOption(bool byLevel) {
    DescriptiveRequest request;
    request.variables = {1};
    if (byLevel)
        request.byVariable = 0;
    DescriptiveSettings& o = request.settings;
    o.percentiles = o.normality = o.meanTests = o.frequencyTable = true;
    o.percentileMethod = 5;
    o.percentileSteps = 100;
    o.m0 = 350;
    o.tTest = o.signTest = o.signedRankTest = true;
    o.classRule = ClassRule::Scott;
    return request;
}

void BM_EveryOptionMillionValues(benchmark::State& state) {
    const DataTable& table = millionRows();
    const DescriptiveRequest request = everyOption(false);
    for (auto _ : state) {
        ReportDocument report;
        runDescriptive(table, request, report);
        benchmark::DoNotOptimize(report.text().size());
    }
}
BENCHMARK(BM_EveryOptionMillionValues)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_EveryOptionThousandLevels(benchmark::State& state) {
    const DataTable& table = millionRows();
    const DescriptiveRequest request = everyOption(true);
    for (auto _ : state) {
        ReportDocument report;
        runDescriptive(table, request, report);
        benchmark::DoNotOptimize(report.text().size());
    }
}
BENCHMARK(BM_EveryOptionThousandLevels)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_ShapiroWilk5000(benchmark::State& state) {
    std::mt19937_64 engine(7);
    std::normal_distribution<double> normal;
    std::vector<Extended> x(5000);
    for (auto& v : x)
        v = normal(engine);
    std::sort(x.begin(), x.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(shapiroWilkTest(x).pw);
}
BENCHMARK(BM_ShapiroWilk5000)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(kPath);
    return 0;
}
