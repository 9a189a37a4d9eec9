#include "shell/FileFilter.h"

#include <vector>

namespace kolpex {

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::string qtPatterns(std::string_view patterns) {
    std::string out;
    for (std::string_view p : split(patterns, ';')) {
        while (!p.empty() && p.front() == ' ')
            p.remove_prefix(1);
        while (!p.empty() && p.back() == ' ')
            p.remove_suffix(1);
        if (p.empty())
            continue;
        if (!out.empty())
            out += ' ';
        out += p == "*.*" ? std::string_view("*") : p;
    }
    return out.empty() ? "*" : out;
}

} // namespace

std::string qtNameFilters(std::string_view pipeFilter) {
    const std::vector<std::string_view> parts = split(pipeFilter, '|');
    std::string out;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        std::string_view description = parts[i];
        const std::string_view patterns = i + 1 < parts.size() ? parts[i + 1] : std::string_view("*");
        // Descriptions usually show their patterns already; Qt reads the last parentheses as the
        // patterns, so they are replaced rather than repeated.
        if (description.ends_with(")")) {
            const std::size_t open = description.rfind('(');
            if (open != std::string_view::npos &&
                description.substr(open).find_first_of("*?") != std::string_view::npos)
                description = description.substr(0, open);
        }
        while (!description.empty() && description.back() == ' ')
            description.remove_suffix(1);
        if (!out.empty())
            out += ";;";
        out += description;
        out += " (" + qtPatterns(patterns) + ")";
    }
    return out;
}

} // namespace kolpex
