#include "data/FaultPoint.h"

#include <utility>

namespace kolpex {

namespace {

std::function<void(std::string_view)>& hook() {
    static std::function<void(std::string_view)> h;
    return h;
}

} // namespace

void faultPoint(std::string_view step) {
    if (hook())
        hook()(step);
}

void setFaultHook(std::function<void(std::string_view)> h) {
    hook() = std::move(h);
}

} // namespace kolpex
