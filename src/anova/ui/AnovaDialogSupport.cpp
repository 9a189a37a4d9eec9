#include "anova/ui/AnovaDialogSupport.h"

#include "shell/ui/HelpGuide.h"

namespace kolpex {

QPushButton* plainButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void openAnovaHelp(const QString& section, QWidget* parent) {
    openHelp(QStringLiteral("anava.html#") + section, parent);
}

} // namespace kolpex
