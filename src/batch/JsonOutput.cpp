#include "batch/JsonOutput.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string>

namespace kolpex::batch {

namespace {

void writeNumber(std::ostream& out, double x) {
    if (!std::isfinite(x)) {
        out << "null";
        return;
    }
    std::array<char, 40> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::general, 17);
    out.write(buffer.data(), result.ptr - buffer.data());
}

void writeIndent(std::ostream& out, int depth) {
    out << '\n' << std::string(static_cast<std::size_t>(depth) * 2, ' ');
}

void writeValue(std::ostream& out, const nlohmann::json& value, int depth) {
    switch (value.type()) {
    case nlohmann::json::value_t::object: {
        if (value.empty()) {
            out << "{}";
            return;
        }
        out << '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            out << (first ? "" : ",");
            first = false;
            writeIndent(out, depth + 1);
            out << nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << ": ";
            writeValue(out, member, depth + 1);
        }
        writeIndent(out, depth);
        out << '}';
        return;
    }
    case nlohmann::json::value_t::array: {
        if (value.empty()) {
            out << "[]";
            return;
        }
        out << '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            out << (i ? "," : "");
            writeIndent(out, depth + 1);
            writeValue(out, value[i], depth + 1);
        }
        writeIndent(out, depth);
        out << ']';
        return;
    }
    case nlohmann::json::value_t::number_float:
        writeNumber(out, value.get<double>());
        return;
    default:
        // Texts (invalid UTF-8 from a table replaced rather than refused), integers, booleans, null.
        out << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
}

} // namespace

nlohmann::json jsonNumber(Extended value) {
    const double x = static_cast<double>(value);
    return std::isfinite(x) ? nlohmann::json(x) : nlohmann::json(nullptr);
}

nlohmann::json jsonNumber(const std::optional<Extended>& value) {
    return value ? jsonNumber(*value) : nlohmann::json(nullptr);
}

void writeJson(std::ostream& out, const nlohmann::json& value) {
    writeValue(out, value, 0);
    out << '\n';
}

bool writesJsonResults(std::string_view analysis) {
    static constexpr std::array<std::string_view, 15> kAnalyses{
        "anava", "descritiva", "amostra",       "shapiro",   "kernel",    "regressao", "selecao", "bootstrap",
        "plano", "relatorio",  "probabilidade", "estimacao", "hipoteses", "importar",  "exportar"};
    for (const std::string_view name : kAnalyses)
        if (name == analysis)
            return true;
    return false;
}

} // namespace kolpex::batch
