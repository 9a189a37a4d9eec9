#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace kolpex::batch {

// The analysis file is not JSON: what() gives the line and column (from 1, in characters) of the
// fault and its reason in Portuguese, never a byte that is not UTF-8.
class AnalysisFileSyntaxError : public std::runtime_error {
public:
    AnalysisFileSyntaxError(std::size_t line, std::size_t column, const std::string& reason);
    std::size_t line() const { return line_; }
    std::size_t column() const { return column_; }
    const std::string& reason() const { return reason_; }

private:
    std::size_t line_, column_;
    std::string reason_;
};

// The analysis file as JSON. A syntax error, an empty file, a NUL byte anywhere (the parser would
// stop reading there) or a number beyond any double raise AnalysisFileSyntaxError; a field given
// twice, or an integer outside the 64-bit signed range, raises FieldError naming the field, because
// the parser would otherwise keep the last value or wrap the integer without a word.
nlohmann::json parseAnalysisFile(const std::string& text);

} // namespace kolpex::batch
