#pragma once

#include <functional>
#include <string_view>

namespace kolpex {

// Named steps inside multi-step table changes. Tests install a hook that raises at one of them to
// prove that a change failing half-way leaves the table exactly as it was; without a hook a fault
// point does nothing.
void faultPoint(std::string_view step);
void setFaultHook(std::function<void(std::string_view)> hook);

} // namespace kolpex
