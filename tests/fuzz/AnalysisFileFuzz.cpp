// libFuzzer entry for analysis files: any bytes must give a report or an exit status with a message,
// never a fault. Only the commands that touch no file are run, so a fuzzing session writes nothing.
#include "batch/BatchRunner.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {
bool touchesNoFile(const std::string& text) {
    const auto file = nlohmann::json::parse(text, nullptr, false);
    if (!file.is_object() || !file.contains("analysis") || !file["analysis"].is_string())
        return true; // refused before any command runs
    const std::string analysis = file["analysis"].get<std::string>();
    if (analysis == "probabilidade" || analysis == "hipoteses" || analysis == "relatorio")
        return true;
    return analysis == "estimacao" && file.value("input", nlohmann::json()) == "teclado";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!touchesNoFile(text))
        return 0;
    std::ostringstream out, err;
    kolpex::batch::runAnalysisText(text, ".", 1, out, err);
    return 0;
}
