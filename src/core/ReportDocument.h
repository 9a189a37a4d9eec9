#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kolpex {

// The text of one report window. Analyses only append; the window that shows a document listens
// for changes and renders them. Text is UTF-8 with "\r\n" line ends, exactly as written.
class ReportDocument {
public:
    static constexpr int kDefaultFontSize = 10;

    // The old text followed by the given text, with nothing added between them.
    void append(std::string_view text);
    void clear();
    // Replaces the whole text (opening a file, or a window whose user edited the text).
    void setText(std::string text);
    const std::string& text() const { return text_; }

    void setFontSize(int points);
    int fontSize() const { return fontSize_; }

    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

    // Called after every change of text or font size. A window sets it to keep its view current.
    void setListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    void changed();

    std::string text_;
    int fontSize_ = kDefaultFontSize;
    bool modified_ = false;
    std::function<void()> listener_;
};

} // namespace kolpex
