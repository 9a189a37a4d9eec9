#pragma once

#include <QIcon>

namespace kolpex {

enum class ReportToolIcon {
    Open,
    SaveAs,
    Print,
    Bullets,
    AlignLeft,
    AlignCenter,
    AlignRight,
    Bold,
    Italic,
    Underline
};

// Toolbar pictures drawn in code, so that the report window looks the same with or without an
// icon theme installed.
QIcon reportToolIcon(ReportToolIcon icon);

} // namespace kolpex
