// A table of a million rows and ten columns (eight numeric, two text factors) in the program's
// own format: how long creating it takes, and how long opening it and reading every column into
// memory takes, as an analysis does.

#include "data/DataTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <type_traits>
#include <variant>

using namespace kolpex;

namespace {

constexpr std::int64_t kRows = 1'000'000;
const std::string kPath = "bench-1M.db";

std::vector<ColumnDef> tenColumns() {
    std::vector<ColumnDef> columns = {{"Bloco", ColumnType::Text, 30}, {"Trat", ColumnType::Text, 30}};
    for (int i = 1; i <= 8; ++i)
        columns.push_back({"Y" + std::to_string(i), ColumnType::Numeric});
    return columns;
}

void createTable() {
    std::filesystem::remove(kPath);
    auto table = DataTable::create(kPath, tenColumns());
    DataTable::Batch batch(*table);
    std::vector<Cell> row(10);
    for (std::int64_t r = 0; r < kRows; ++r) {
        row[0] = "Bloco " + std::to_string(r % 20 + 1);
        row[1] = "T" + std::to_string(r % 12 + 1);
        for (int c = 2; c < 10; ++c)
            row[c] = (r % 97 == 0 && c == 9) ? Cell(Null{}) : Cell(double(r) * 0.5 + c);
        table->appendRow(row);
    }
    batch.commit();
}

void BM_CreateMillionRowTable(benchmark::State& state) {
    for (auto _ : state)
        createTable();
    state.counters["rows_per_s"] =
        benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
}

// All ten columns in one pass, as an analysis that needs the whole table loads it.
void BM_OpenAndReadEveryColumn(benchmark::State& state) {
    if (!std::filesystem::exists(kPath))
        createTable();
    std::vector<int> all(10);
    for (int c = 0; c < 10; ++c)
        all[static_cast<std::size_t>(c)] = c;
    for (auto _ : state) {
        auto table = DataTable::open(kPath);
        const std::vector<ColumnData> columns = table->readColumns(all);
        std::size_t cells = 0;
        for (const ColumnData& column : columns)
            cells += std::visit(
                [](const auto& c) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(c)>, NumericColumn>)
                        return c.values.size();
                    else
                        return c.codes.size();
                },
                column);
        if (cells != static_cast<std::size_t>(kRows) * 10)
            state.SkipWithError("a column came back short");
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
}

// The same, one query per column, as an analysis that needs a few columns reads them.
void BM_OpenAndReadColumnByColumn(benchmark::State& state) {
    if (!std::filesystem::exists(kPath))
        createTable();
    for (auto _ : state) {
        auto table = DataTable::open(kPath);
        std::size_t cells = 0;
        for (int c = 0; c < table->columnCount(); ++c) {
            if (table->column(c).type == ColumnType::Text) {
                const TextColumn column = table->readText(c);
                cells += column.codes.size();
                benchmark::DoNotOptimize(column.codes.data());
            } else {
                const NumericColumn column = table->readNumeric(c);
                cells += column.values.size();
                benchmark::DoNotOptimize(column.values.data());
            }
        }
        if (cells != static_cast<std::size_t>(kRows) * 10)
            state.SkipWithError("a column came back short");
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_OpenOnly(benchmark::State& state) {
    if (!std::filesystem::exists(kPath))
        createTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(DataTable::open(kPath)->rowCount());
}

void BM_RandomRowsForAGrid(benchmark::State& state) {
    if (!std::filesystem::exists(kPath))
        createTable();
    auto table = DataTable::open(kPath);
    std::int64_t first = 0;
    for (auto _ : state) {
        // A screen of 40 rows somewhere in the table, as a grid scrolled by its thumb asks.
        first = (first + 387'541) % (kRows - 40);
        benchmark::DoNotOptimize(table->rows(first, 40));
    }
}

} // namespace

BENCHMARK(BM_CreateMillionRowTable)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndReadEveryColumn)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndReadColumnByColumn)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenOnly)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomRowsForAGrid)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(kPath);
    return 0;
}
