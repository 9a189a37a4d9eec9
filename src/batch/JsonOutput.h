#pragma once

#include "core/Extended.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <optional>
#include <string_view>

namespace kolpex::batch {

// What kolpex-batch prints on standard output: the report text, or the results as JSON.
enum class OutputFormat { Text, Json };

// A computed value as a JSON number; a value that is not finite as a double becomes null, since
// JSON has no infinity or NaN.
nlohmann::json jsonNumber(Extended value);
nlohmann::json jsonNumber(const std::optional<Extended>& value);

// Writes `value` indented by two blanks per level. Numbers that are not whole are written with 17
// significant digits, so each reads back as the same double, with "." under every locale.
void writeJson(std::ostream& out, const nlohmann::json& value);

// Whether an analysis fills BatchContext::results, so that "--format json" can refuse the others
// before anything runs.
bool writesJsonResults(std::string_view analysis);

} // namespace kolpex::batch
