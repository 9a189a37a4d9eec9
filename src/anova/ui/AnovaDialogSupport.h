#pragma once

#include <QPushButton>
#include <QString>

#include <string>

class QWidget;

namespace kolpex {

// A button that Enter does not press: in these dialogs Enter belongs to the entry boxes, and a
// stray Enter must not finish or close a dialog behind the user's back.
QPushButton* plainButton(const QString& text, QWidget* parent);

inline QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

// The help buttons of the analysis-of-variance dialogs: the guide's page of the analysis of variance,
// at the section of the dialog.
void openAnovaHelp(const QString& section, QWidget* parent);

} // namespace kolpex
