// The linear regression on generated tables (run from a scratch folder; it writes and removes its
// tables there): a fit of 30 terms on a million rows as "regressao" runs it (terms compiled once,
// one pass for the cross products, the sweep, the report), and a stepwise selection over the same 30
// candidates on a hundred thousand rows.
//
//   regression_bench [benchmark options]
//   regression_bench --make-data ROWS FILE.csv   (the same table as CSV, for compare_r.sh)

#include "core/ReportDocument.h"
#include "core/ScriptedInteraction.h"
#include "data/DataTable.h"
#include "regression/LinearRegression.h"
#include "regression/ModelSelection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace kolpex;

namespace {

constexpr int kPredictors = 10;

// X1..X10 uniform on 0..10 with one decimal, Y a quadratic surface with interactions plus noise.
template <typename Row> void generate(std::int64_t rows, Row&& row) {
    std::mt19937_64 engine(2024);
    std::uniform_int_distribution<int> tenths(0, 100);
    std::normal_distribution<double> noise(0, 3);
    std::vector<double> x(kPredictors);
    for (std::int64_t r = 0; r < rows; ++r) {
        double y = 5 + noise(engine);
        for (int j = 0; j < kPredictors; ++j) {
            x[static_cast<std::size_t>(j)] = tenths(engine) / 10.0;
            y += (j + 1) * 0.5 * x[static_cast<std::size_t>(j)] -
                 0.02 * j * x[static_cast<std::size_t>(j)] * x[static_cast<std::size_t>(j)];
        }
        y += 0.1 * x[0] * x[1];
        row(x, std::round(y * 100) / 100);
    }
}

// Ten linear terms, ten squares and ten products of neighbours.
std::vector<std::string> thirtyTerms() {
    std::vector<std::string> terms;
    for (int j = 1; j <= kPredictors; ++j)
        terms.push_back("X" + std::to_string(j));
    for (int j = 1; j <= kPredictors; ++j)
        terms.push_back("X" + std::to_string(j) + "^2");
    for (int j = 1; j <= kPredictors; ++j)
        terms.push_back("X" + std::to_string(j) + "*X" + std::to_string(j % kPredictors + 1));
    return terms;
}

const DataTable& table(std::int64_t rows) {
    static std::unique_ptr<DataTable> cached;
    static std::int64_t cachedRows = 0;
    if (cached && cachedRows == rows)
        return *cached;
    cached.reset();
    const std::string path = "bench-regressao-" + std::to_string(rows) + ".db";
    std::filesystem::remove(path);
    std::vector<ColumnDef> columns;
    for (int j = 1; j <= kPredictors; ++j)
        columns.push_back({"X" + std::to_string(j), ColumnType::Numeric});
    columns.push_back({"Y", ColumnType::Numeric});
    cached = DataTable::create(path, columns);
    DataTable::Batch batch(*cached);
    std::vector<Cell> cells(kPredictors + 1);
    generate(rows, [&](const std::vector<double>& x, double y) {
        for (int j = 0; j < kPredictors; ++j)
            cells[static_cast<std::size_t>(j)] = Cell(x[static_cast<std::size_t>(j)]);
        cells[kPredictors] = Cell(y);
        cached->appendRow(cells);
    });
    batch.commit();
    cachedRows = rows;
    return *cached;
}

void BM_Fit30TermsMillionRows(benchmark::State& state) {
    const DataTable& t = table(1'000'000);
    RegressionRequest request;
    request.terms = thirtyTerms();
    request.responses = {kPredictors};
    for (auto _ : state) {
        ReportDocument report;
        ScriptedInteraction ui;
        runLinearRegression(t, request, report, ui);
        benchmark::DoNotOptimize(report.text().size());
    }
}
BENCHMARK(BM_Fit30TermsMillionRows)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_Stepwise30TermsHundredThousandRows(benchmark::State& state) {
    const DataTable& t = table(100'000);
    SelectionRequest request;
    request.terms = thirtyTerms();
    request.responses = {kPredictors};
    request.method = SelectionMethod::Stepwise;
    request.entryLevel = request.stayLevel = "0.15";
    for (auto _ : state) {
        ReportDocument report;
        ScriptedInteraction ui;
        runModelSelection(t, request, report, ui);
        benchmark::DoNotOptimize(report.text().size());
    }
}
BENCHMARK(BM_Stepwise30TermsHundredThousandRows)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

int makeData(std::int64_t rows, const char* file) {
    std::ofstream out(file);
    for (int j = 1; j <= kPredictors; ++j)
        out << 'X' << j << ',';
    out << "Y\n";
    char buffer[32];
    generate(rows, [&](const std::vector<double>& x, double y) {
        for (const double v : x) {
            std::snprintf(buffer, sizeof buffer, "%.1f,", v);
            out << buffer;
        }
        std::snprintf(buffer, sizeof buffer, "%.2f\n", y);
        out << buffer;
    });
    return out ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--make-data") == 0)
        return makeData(std::stoll(argv[2]), argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* rows : {"1000000", "100000"})
        std::filesystem::remove(std::string("bench-regressao-") + rows + ".db");
    return 0;
}
