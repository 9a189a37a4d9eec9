#include "anova/ModelLanguage.h"

#include "anova/AnovaMessages.h"

#include <algorithm>

namespace kolpex {

namespace {

bool isCut(char c) {
    return c == '(' || c == ')' || c == '*';
}

// The pieces of a term between its cuts, empty pieces included, except the empty end after a
// closing parenthesis ("A(B)" has the pieces A and B). `beforeParen` receives how many pieces come
// before the first "(".
std::vector<std::string_view> pieces(std::string_view term, std::size_t* beforeParen = nullptr) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    bool sawParen = false;
    if (beforeParen)
        *beforeParen = 0;
    for (std::size_t i = 0; i < term.size(); ++i) {
        if (!isCut(term[i]))
            continue;
        out.push_back(term.substr(start, i - start));
        if (term[i] == '(' && !sawParen) {
            sawParen = true;
            if (beforeParen)
                *beforeParen = out.size();
        }
        start = i + 1;
    }
    if (!(start == term.size() && !term.empty() && term.back() == ')'))
        out.push_back(term.substr(start));
    if (!sawParen && beforeParen)
        *beforeParen = out.size();
    return out;
}

void appendOnce(std::vector<std::string>& list, std::string_view name) {
    if (name.empty())
        return;
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.emplace_back(name);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

LineType lineType(std::string_view text) {
    if (contains(text, kErrorPrefix))
        return LineType::Error;
    if (contains(text, "("))
        return LineType::Nested;
    if (contains(text, "*"))
        return LineType::Interaction;
    return LineType::MainEffect;
}

std::string_view termText(std::string_view text, LineType type) {
    if (type != LineType::Error)
        return text;
    return text.size() <= kErrorPrefix.size() ? std::string_view() : text.substr(kErrorPrefix.size());
}

LineType lineShape(std::string_view text, LineType type) {
    if (type != LineType::Error)
        return type;
    const std::string_view term = termText(text, type);
    if (contains(term, "("))
        return LineType::Nested;
    if (contains(term, "*"))
        return LineType::Interaction;
    return LineType::MainEffect;
}

std::vector<std::string> factorList(std::string_view text, LineType type) {
    std::vector<std::string> list;
    for (const auto piece : pieces(termText(text, type)))
        appendOnce(list, piece);
    return list;
}

NestedFactors nestedFactors(std::string_view text, LineType type) {
    std::size_t before = 0;
    const auto all = pieces(termText(text, type), &before);
    NestedFactors out;
    for (std::size_t i = 0; i < all.size(); ++i)
        appendOnce(i < before ? out.nested : out.nesting, all[i]);
    return out;
}

std::optional<std::string> addedLineFault(const std::string& line, const std::vector<std::string>& earlier,
                                          const std::vector<std::string>& variables) {
    const auto named = [&line](std::string message) { return message + line + "!"; };
    if (contains(line, "(") != contains(line, ")"))
        return named(anova_msg::kMissingParenthesisPrefix);
    if (contains(line, "**"))
        return named(anova_msg::kDoubleStarPrefix);
    const auto all = pieces(termText(line, lineType(line)));
    if (line.empty() || std::any_of(all.begin(), all.end(), [](std::string_view p) { return p.empty(); }))
        return named(anova_msg::kMissingNamePrefix);
    if (factorList(line, lineType(line)).size() > static_cast<std::size_t>(kMaxFactorsPerLine))
        return named(anova_msg::kTooManyFactorsPrefix);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (std::find(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(i), all[i]) !=
            all.begin() + static_cast<std::ptrdiff_t>(i))
            return named(anova_msg::kRepeatedFactorPrefix + std::string(all[i]) +
                         anova_msg::kRepeatedFactorMiddle);
    if (!variables.empty())
        for (const auto piece : all)
            if (std::find(variables.begin(), variables.end(), piece) == variables.end())
                return named(anova_msg::kUnknownColumnPrefix + std::string(piece) +
                             anova_msg::kUnknownColumnMiddle);
    for (const auto& previous : earlier)
        if (previous == line)
            return anova_msg::kDuplicatePrefix + previous + "\r" + line + "!";
    return std::nullopt;
}

std::vector<std::string> modelCheckMessages(const std::vector<std::string>& lines,
                                            const std::vector<std::string>& variables) {
    std::vector<std::string> messages;
    if (lines.empty())
        messages.emplace_back(anova_msg::kNoLines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> earlier(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i));
        if (const auto fault = addedLineFault(lines[i], earlier, variables))
            messages.push_back(*fault);
    }
    return messages;
}

bool termsAreValid(const std::vector<std::string>& lines, const std::vector<std::string>& variables) {
    for (const auto& line : lines) {
        for (const auto piece : pieces(termText(line, lineType(line)))) {
            if (piece.empty())
                return false;
            if (std::find(variables.begin(), variables.end(), piece) == variables.end())
                return false;
        }
    }
    return true;
}

std::optional<std::string> factorLimitMessage(const std::vector<std::string>& lines) {
    for (const auto& line : lines)
        if (factorList(line, lineType(line)).size() > static_cast<std::size_t>(kMaxFactorsPerLine))
            return anova_msg::kTooManyFactorsPrefix + line + "!";
    return std::nullopt;
}

bool isModelFactor(const std::vector<std::string>& lines, std::string_view name) {
    for (const auto& line : lines) {
        const auto factors = factorList(line, lineType(line));
        if (std::find(factors.begin(), factors.end(), name) != factors.end())
            return true;
    }
    return false;
}

} // namespace kolpex
