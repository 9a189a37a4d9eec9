#include "batch/AnalysisFileParse.h"

#include "batch/BatchContext.h"
#include "core/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace kolpex::batch {

namespace {

using json = nlohmann::json;

// Walks the parser's events keeping the path of the value at hand ("options.A[0].alpha"), and stops
// at the first field that the document would keep silently wrong.
class FieldScan {
public:
    std::optional<std::string> fault;

    bool null() { return valueDone(); }
    bool boolean(bool) { return valueDone(); }
    bool number_integer(json::number_integer_t) { return valueDone(); }
    bool number_unsigned(json::number_unsigned_t value) {
        if (value > static_cast<json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return tooLarge();
        return valueDone();
    }
    bool number_float(json::number_float_t, const json::string_t& literal) {
        // An integer literal arrives here only when it overflowed the 64-bit integers. The parser
        // hands over its own copy of the literal, whose point it has made the locale's, so only
        // the absence of anything but a sign and digits tells an integer.
        if (literal.find_first_not_of("-0123456789") == json::string_t::npos)
            return tooLarge();
        return valueDone();
    }
    bool string(json::string_t&) { return valueDone(); }
    bool binary(json::binary_t&) { return valueDone(); }
    bool start_object(std::size_t) {
        levels_.push_back({true, {}, 0, {}});
        return true;
    }
    bool key(json::string_t& name) {
        Level& level = levels_.back();
        level.key = name;
        if (!level.seen.insert(name).second)
            return fail("campo \"" + path() + "\" repetido");
        return true;
    }
    bool end_object() {
        levels_.pop_back();
        return valueDone();
    }
    bool start_array(std::size_t) {
        levels_.push_back({false, {}, 0, {}});
        return true;
    }
    bool end_array() {
        levels_.pop_back();
        return valueDone();
    }
    bool parse_error(std::size_t read, const std::string& token, const nlohmann::detail::exception& e) {
        // A whole value that may not stand there is shown from its start; a structural character or
        // a token the lexer could not finish, at the last byte read.
        const std::string what = e.what();
        bool wholeToken = false;
        for (const char* kind : {"string", "number", "true", "false", "null"})
            wholeToken =
                wholeToken || what.find(std::string("unexpected ") + kind + " literal") != std::string::npos;
        wholeToken = (wholeToken || what.find("number overflow") != std::string::npos) &&
                     token.find("<U+") == std::string::npos && token.size() <= read;
        syntaxAt = wholeToken ? read - token.size() : (read == 0 ? 0 : read - 1);
        syntaxWhat = what;
        return false;
    }
    // The byte where the parser found the fault, and its own account of it.
    std::optional<std::size_t> syntaxAt;
    std::string syntaxWhat;

private:
    struct Level {
        bool isObject;
        std::string key;   // of the value at hand, in an object
        std::size_t index; // of the value at hand, in an array
        std::set<std::string> seen;
    };
    std::vector<Level> levels_;

    std::string path() const {
        std::string p;
        for (const Level& level : levels_) {
            if (level.isObject)
                p += (p.empty() ? "" : ".") + level.key;
            else
                p += "[" + std::to_string(level.index) + "]";
        }
        return p;
    }
    bool valueDone() {
        if (!levels_.empty() && !levels_.back().isObject)
            ++levels_.back().index;
        return true;
    }
    bool fail(std::string message) {
        fault = std::move(message);
        return false;
    }
    bool tooLarge() { return fail("campo \"" + path() + "\": número inteiro fora do intervalo de 64 bits"); }
};

// The parser's reason, in the words of a person who edits the file by hand.
std::string syntaxReason(const std::string& what) {
    const auto has = [&what](const char* part) { return what.find(part) != std::string::npos; };
    if (has("number overflow"))
        return "número grande demais";
    if (has("control character"))
        return "caractere de controle dentro de um texto (uma quebra de linha ou tabulação entre aspas se "
               "escreve \\n ou \\t)";
    if (has("forbidden character after backslash"))
        return "barra invertida antes de um caractere que não pode segui-la (num caminho do Windows, "
               "escreva \\\\ ou /)";
    if (has("'\\u'") || has("surrogate"))
        return "sequência \\u inválida";
    if (has("missing closing quote"))
        return "texto sem as aspas de fechamento";
    if (has("invalid number") || has("expected digit"))
        return "número mal escrito";
    if (has("invalid BOM"))
        return "marca de início (BOM) incompleta";
    if (has("unexpected end of input"))
        return "o arquivo acaba antes de fechar o JSON";
    if (has("expected end of input"))
        return "há mais texto depois do fim do objeto JSON";
    if (has("parsing object key"))
        return "esperava o nome de um campo entre aspas";
    if (has("parsing object separator"))
        return "esperava \":\" depois do nome do campo";
    if (has("invalid literal"))
        return "valor inválido (textos vão entre aspas; true, false e null em minúsculas)";
    if (has("parsing object"))
        return "esperava \",\" ou \"}\"";
    if (has("parsing array"))
        return "esperava \",\" ou \"]\"";
    return "esperava um valor JSON";
}

// What the file holds at byte `at`, shown safely: a printable character as itself, anything else by
// its code, so that a message never carries bytes a terminal cannot show.
std::string foundAt(const std::string& text, std::size_t at) {
    if (at >= text.size())
        return "";
    std::size_t next = at;
    const std::optional<char32_t> cp = nextCodePoint(text, next);
    char code[16];
    if (cp == U'"')
        return " (encontrado o início de um texto)";
    if (!cp) {
        std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(text[at]));
        return std::string(" (byte ") + code + ")";
    }
    if (*cp < 0x20 || *cp == 0x7F || (*cp >= 0x80 && *cp < 0xA0)) {
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*cp));
        return std::string(" (caractere ") + code + ")";
    }
    return " (encontrado \"" + text.substr(at, next - at) + "\")";
}

[[noreturn]] void syntaxError(const std::string& text, std::size_t at, const std::string& reason) {
    at = std::min(at, text.size());
    std::size_t line = 1, column = 1;
    std::size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < at) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
            ++i;
            continue;
        }
        nextCodePoint(text, i);
        ++column;
    }
    throw AnalysisFileSyntaxError(line, column, reason + foundAt(text, at));
}

} // namespace

AnalysisFileSyntaxError::AnalysisFileSyntaxError(std::size_t line, std::size_t column,
                                                 const std::string& reason)
    : std::runtime_error("linha " + std::to_string(line) + ", coluna " + std::to_string(column) + ": " +
                         reason),
      line_(line), column_(column), reason_(reason) {}

json parseAnalysisFile(const std::string& text) {
    if (text.empty() || text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw AnalysisFileSyntaxError(1, 1, "o arquivo está vazio");
    if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0)
        throw AnalysisFileSyntaxError(1, 1, "o arquivo está em UTF-16; grave-o em UTF-8");
    // The parser takes a NUL byte for the end of the text and would run what comes before it.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos)
        syntaxError(text, nul, "byte nulo no arquivo");
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        if (!nextCodePoint(text, i))
            syntaxError(text, at, "bytes que não formam texto UTF-8 (grave o arquivo em UTF-8)");
    }
    FieldScan scan;
    json::sax_parse(text, &scan);
    if (scan.fault)
        throw FieldError(*scan.fault);
    if (scan.syntaxAt)
        syntaxError(text, *scan.syntaxAt, syntaxReason(scan.syntaxWhat));
    return json::parse(text);
}

} // namespace kolpex::batch
