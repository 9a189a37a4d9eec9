#include "shell/ui/ReportFonts.h"

namespace kolpex {

QFont reportFont(int pointSize) {
    QFont font(QString::fromLatin1(kReportFontFamily));
    font.setPointSize(pointSize > 0 ? pointSize : 10);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

void installReportFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

} // namespace kolpex
