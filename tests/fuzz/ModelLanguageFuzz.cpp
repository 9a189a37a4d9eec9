// libFuzzer entry for the model language: each line of the input is a model line as typed in the
// model dialog; every check must answer without fault whatever the text.
#include "anova/ModelLanguage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    const std::vector<std::string> variables = {"BLOCO", "A", "B", "C", "PROD", "Variável"};
    for (const std::string& line : lines) {
        const kolpex::LineType type = kolpex::lineType(line);
        kolpex::lineShape(line, type);
        kolpex::termText(line, type);
        kolpex::factorList(line, type);
        kolpex::nestedFactors(line, type);
    }
    kolpex::modelCheckMessages(lines, variables);
    kolpex::modelCheckMessages(lines, {});
    for (std::size_t i = 0; i < std::min<std::size_t>(lines.size(), 64); ++i)
        kolpex::addedLineFault(lines[i], std::vector<std::string>(lines.begin(), lines.begin() + i),
                               variables);
    kolpex::termsAreValid(lines, variables);
    kolpex::factorLimitMessage(lines);
    kolpex::isModelFactor(lines, "A");
    return 0;
}
