#include "core/ReportDocument.h"

namespace kolpex {

void ReportDocument::append(std::string_view text) {
    text_ += text;
    modified_ = true;
    changed();
}

void ReportDocument::clear() {
    text_.clear();
    modified_ = true;
    changed();
}

void ReportDocument::setText(std::string text) {
    text_ = std::move(text);
    modified_ = true;
    changed();
}

void ReportDocument::setFontSize(int points) {
    fontSize_ = points;
    changed();
}

void ReportDocument::changed() {
    if (listener_)
        listener_();
}

} // namespace kolpex
