#include "batch/BatchContext.h"

#include "core/Text.h"

#include <charconv>
#include <cstdint>

namespace kolpex::batch {

namespace {
const nlohmann::json& member(const nlohmann::json& obj, const std::string& name) {
    if (!obj.is_object() || !obj.contains(name))
        throw FieldError("campo \"" + name + "\" ausente");
    return obj.at(name);
}
} // namespace

std::filesystem::path BatchContext::pathField(const nlohmann::json& obj, const std::string& name) const {
    const std::string text = stringField(obj, name);
    // The system would end the name at the NUL and open another file than the one written.
    if (text.find('\0') != std::string::npos)
        throw FieldError("campo \"" + name + "\": um caminho não pode conter o caractere nulo (\\u0000)");
    if (text.empty())
        throw FieldError("campo \"" + name + "\": caminho vazio");
    std::filesystem::path p = text;
    if (p.is_relative())
        p = baseDir / p;
    return p;
}

void allowOnlyFields(const nlohmann::json& obj, const std::vector<std::string_view>& known,
                     const std::string& where) {
    if (!obj.is_object())
        return;
    for (const auto& [key, value] : obj.items()) {
        bool ok = where.empty() && (key == "analysis" || key == "answers");
        for (const std::string_view k : known)
            ok = ok || key == k;
        if (ok)
            continue;
        std::string allowed;
        for (const std::string_view k : known)
            allowed += (allowed.empty() ? "" : ", ") + std::string(k);
        throw FieldError("campo \"" + fieldPath(where, key) + "\" desconhecido" +
                         (allowed.empty() ? "" : " (use " + allowed + ")"));
    }
}

std::string fieldPath(const std::string& where, const std::string& name) {
    return where.empty() ? name : where + "." + name;
}

std::string fieldPath(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

std::string stringField(const nlohmann::json& obj, const std::string& name) {
    const auto& v = member(obj, name);
    if (!v.is_string())
        throw FieldError("campo \"" + name + "\" deve ser um texto");
    return v.get<std::string>();
}

std::optional<std::string> optionalString(const nlohmann::json& obj, const std::string& name) {
    if (!obj.is_object() || !obj.contains(name))
        return std::nullopt;
    return stringField(obj, name);
}

double numberField(const nlohmann::json& obj, const std::string& name) {
    const auto& v = member(obj, name);
    if (!v.is_number())
        throw FieldError("campo \"" + name + "\" deve ser um número");
    return v.get<double>();
}

std::vector<std::string> stringList(const nlohmann::json& obj, const std::string& name) {
    const auto& v = member(obj, name);
    if (!v.is_array())
        throw FieldError("campo \"" + name + "\" deve ser uma lista de textos");
    std::vector<std::string> out;
    for (const auto& item : v) {
        if (!item.is_string())
            throw FieldError("campo \"" + name + "\" deve ser uma lista de textos");
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::string typedText(const nlohmann::json& obj, const std::string& name) {
    const auto& v = member(obj, name);
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_number())
        return numberText(v);
    throw FieldError("campo \"" + name + "\" deve ser um texto ou número");
}

std::optional<std::uint64_t> wholeNumber(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> seedField(const nlohmann::json& file) {
    if (!file.contains("seed"))
        return std::nullopt;
    // The text form carries seeds beyond the largest integer a JSON reader keeps exactly.
    const std::string text = typedText(file, "seed");
    if (const std::optional<std::uint64_t> seed = wholeNumber(text))
        return seed;
    throw FieldError("campo \"seed\": use um número inteiro de 0 a 18446744073709551615, só com algarismos "
                     "(recebido \"" +
                     text + "\")");
}

std::string shownText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::optional<char32_t> cp = nextCodePoint(bytes, i);
        if (!cp || *cp < 0x20 || *cp == 0x7F)
            out += "\uFFFD";
        else
            appendUtf8(out, *cp);
    }
    return out;
}

std::string numberText(const nlohmann::json& number) {
    if (number.is_number_unsigned())
        return std::to_string(number.get<std::uint64_t>());
    if (number.is_number_integer())
        return std::to_string(number.get<std::int64_t>());
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number.get<double>());
    return std::string(buffer, written.ptr);
}

} // namespace kolpex::batch
