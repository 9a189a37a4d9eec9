#pragma once

#include <string>
#include <string_view>

namespace kolpex {

// Reports end their lines with "\r\n"; an editor works with "\n". A lone "\r" or "\n" counts as a
// line end too, so a text converted both ways ends every line with "\r\n".
std::string withCrLf(std::string_view text);
std::string withLf(std::string_view text);

} // namespace kolpex
