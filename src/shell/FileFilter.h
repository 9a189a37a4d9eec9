#pragma once

#include <string>
#include <string_view>

namespace kolpex {

// Turns a filter of the "Description|*.a;*.b|Description|*.*" form into Qt's name-filter form
// ("Description (*.a *.b);;Description (*)"). "*.*" becomes "*" because on Linux it would hide
// every file without an extension.
std::string qtNameFilters(std::string_view pipeFilter);

} // namespace kolpex
