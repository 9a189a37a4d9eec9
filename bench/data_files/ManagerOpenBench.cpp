// The data-file manager showing a table of a million rows: from the window's show to its first screen
// painted. Offscreen; the table is written on first use in the scratch folder.
#include "core/ScriptedInteraction.h"
#include "data/CurrentTable.h"
#include "data/ui/DataGrid.h"
#include "data/ui/DataTableModel.h"
#include "data/ui/TGraphForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <filesystem>

using namespace kolpex;

namespace {

const std::string& millionRowTable() {
    static const std::string path = "bench_manager.db";
    if (!std::filesystem::exists(path)) {
        auto t = DataTable::create(path, {{"Trat", ColumnType::Text, 30},
                                          {"Bloco", ColumnType::Numeric, 30},
                                          {"Peso", ColumnType::Numeric, 30}});
        DataTable::Batch batch(*t);
        std::vector<Cell> row(3);
        for (int i = 0; i < 1000000; ++i) {
            row[0] = "T" + std::to_string(i % 12);
            row[1] = double(i % 4);
            row[2] = i * 0.25;
            t->appendRow(row);
        }
        batch.commit();
    }
    return path;
}

void BM_ManagerOpensMillionRows(benchmark::State& state) {
    const std::string path = millionRowTable();
    ScriptedInteraction ui;
    for (auto _ : state) {
        CurrentTable current;
        TGraphForm form(current, ui);
        current.open(path);
        form.show();
        QApplication::processEvents();
        form.grid()->viewport()->repaint();
        if (form.model()->rowCount() != 1000000)
            state.SkipWithError("wrong row count");
        form.hide();
    }
}

void BM_ScrollToLastPage(benchmark::State& state) {
    const std::string path = millionRowTable();
    ScriptedInteraction ui;
    CurrentTable current;
    TGraphForm form(current, ui);
    current.open(path);
    form.show();
    QApplication::processEvents();
    int row = 0;
    for (auto _ : state) {
        // Jumps across the table as a dragged scroll bar does; each jump reads a fresh page.
        row = (row + 331337) % 1000000;
        form.grid()->scrollTo(form.model()->index(row, 0));
        form.grid()->viewport()->repaint();
    }
}

} // namespace

BENCHMARK(BM_ManagerOpensMillionRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScrollToLastPage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
