#pragma once

#include "batch/BatchContext.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolpex::batch {

// The field names of a dialog's boxes, in box order (the first name fills box 1, ...).
using BoxKeys = std::span<const std::string_view>;

// The "steps" list of an analysis file: an array of at least one object.
const nlohmann::json& stepList(const nlohmann::json& file);

// Copies the texts a step names into the boxes; a box the step does not name keeps its text, as a
// window's box does between clicks. `extra` are further names the step may use; any other name is a
// FieldError naming `where` (the step's path, "steps[1]").
void fillBoxes(const nlohmann::json& step, const std::string& where, const BoxKeys& keys,
               std::array<std::string, 7>& boxes, const std::vector<std::string_view>& extra = {});

} // namespace kolpex::batch
