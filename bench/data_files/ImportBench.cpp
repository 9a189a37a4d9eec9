// Whole imports of a million lines, file to finished table: the text import of 5 numeric columns and a
// CSV of the same size (semicolons, decimal commas, one text column). Run from a scratch folder: the
// input files are written there on first use.
#include "data/CsvImport.h"
#include "data/DataTable.h"
#include "data/ExportCommands.h"
#include "data/TextImport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

using namespace kolpex;

namespace {

constexpr int kLines = 1000000;

const std::string& textFile() {
    static const std::string path = "bench_import.txt";
    if (!std::filesystem::exists(path)) {
        std::ofstream out(path, std::ios::binary);
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> u(0, 1000);
        char line[160];
        for (int i = 0; i < kLines; ++i) {
            // Exponents stay negative: "+" is not a number character of the text import.
            const int n = std::snprintf(line, sizeof line, "%d %d %.4f %.6e %.3f\r\n", i % 12 + 1, i % 4 + 1,
                                        u(rng), (u(rng) + 1) / 2000, -u(rng));
            out.write(line, n);
        }
    }
    return path;
}

const std::string& csvFile() {
    static const std::string path = "bench_import.csv";
    if (!std::filesystem::exists(path)) {
        std::ofstream out(path, std::ios::binary);
        out << "Trat;Bloco;Peso;Altura;Obs\r\n";
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> u(0, 99999);
        char line[160];
        for (int i = 0; i < kLines; ++i) {
            const int n = std::snprintf(line, sizeof line, "%d;%d;%d,%03d;%d,%d;parcela %d\r\n", i % 12 + 1,
                                        i % 4 + 1, u(rng) % 100, u(rng) % 1000, u(rng), u(rng) % 10, i % 50);
            out.write(line, n);
        }
    }
    return path;
}

std::string slurp(const std::string& path) {
    return readFileBytes(path);
}

void BM_TextImportMillionLines(benchmark::State& state) {
    const std::string input = textFile();
    for (auto _ : state) {
        std::filesystem::remove("bench_text.db");
        const TextImportResult r = parseTextImport(slurp(input));
        auto table = writeTableFile("bench_text.db", r.table);
        if (table->rowCount() != kLines || r.stop)
            state.SkipWithError("wrong record count");
    }
}

void BM_CsvImportMillionLines(benchmark::State& state) {
    const std::string input = csvFile();
    for (auto _ : state) {
        std::filesystem::remove("bench_csv.db");
        const CsvImportResult r = parseCsv(slurp(input));
        auto table = writeTableFile("bench_csv.db", r.table);
        if (table->rowCount() != kLines || table->column(2).type != ColumnType::Numeric)
            state.SkipWithError("wrong table");
    }
}

// The reading alone, to tell the parser's share from the table's.
void BM_TextParseOnly(benchmark::State& state) {
    const std::string bytes = slurp(textFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(parseTextImport(bytes).table.rows);
}

void BM_CsvParseOnly(benchmark::State& state) {
    const std::string bytes = slurp(csvFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(parseCsv(bytes).table.rows);
}

} // namespace

BENCHMARK(BM_TextImportMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CsvImportMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TextParseOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CsvParseOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
