#pragma once

// "Salvar análise…" after a command run through the windows, then the batch runner on the saved
// file: what a person gets who reruns the analysis from the command line.

#include "batch/BatchRunner.h"
#include "core/ScriptedInteraction.h"
#include "shell/ui/TKolpex1.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace kolpex::test {

struct SavedRun {
    std::string file; // the analysis file as saved
    std::string out;
    std::string err;
    int status = -1;
};

// The file is saved as "salvas/salva.json" below the current folder: the tables a test opens in the
// current folder lie outside the saved file's folder, so the file names them as the window's report
// does (a path in the saved file's folder would be written relative to it). `seed` is the rerun's
// --seed (none: the clock); a file that carries a seed of its own must not follow it.
inline SavedRun savedAnalysisRun(TKolpex1& w, ScriptedInteraction& ui,
                                 std::optional<unsigned long long> seed = 1) {
    std::filesystem::create_directories("salvas");
    const std::string saved = std::filesystem::absolute("salvas/salva.json").string();
    std::filesystem::remove(saved);
    ui.queueText(saved);
    w.SalvarAnalise1Click();
    SavedRun run;
    std::ifstream in(saved, std::ios::binary);
    run.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::ostringstream out, err;
    run.status = batch::runAnalysisFile(saved, seed, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

} // namespace kolpex::test
