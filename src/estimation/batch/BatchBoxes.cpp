#include "estimation/batch/BatchBoxes.h"

namespace kolpex::batch {

const nlohmann::json& stepList(const nlohmann::json& file) {
    if (!file.contains("steps") || !file.at("steps").is_array())
        throw FieldError("campo \"steps\" deve ser uma lista de passos");
    // No step computes nothing, which would otherwise end as a run that succeeded.
    if (file.at("steps").empty())
        throw FieldError("campo \"steps\": dê ao menos um passo");
    for (const auto& step : file.at("steps"))
        if (!step.is_object())
            throw FieldError("cada item de \"steps\" deve ser um objeto");
    return file.at("steps");
}

void fillBoxes(const nlohmann::json& step, const std::string& where, const BoxKeys& keys,
               std::array<std::string, 7>& boxes, const std::vector<std::string_view>& extra) {
    std::vector<std::string_view> known(keys.begin(), keys.end());
    known.insert(known.end(), extra.begin(), extra.end());
    allowOnlyFields(step, known, where);
    for (std::size_t i = 0; i < keys.size() && i < boxes.size(); ++i)
        if (step.contains(keys[i]))
            boxes[i] = typedText(step, std::string(keys[i]));
}

} // namespace kolpex::batch
