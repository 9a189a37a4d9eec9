#include "anova/ui/AnovaDialogSupport.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kolpex {

QPushButton* plainButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void openAnovaHelp() {
    const QString help = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kolpex.chm"));
    if (QFileInfo::exists(help))
        QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}

} // namespace kolpex
