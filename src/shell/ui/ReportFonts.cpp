#include "shell/ui/ReportFonts.h"

#include <QFontInfo>
#include <QRegularExpression>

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
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"));
}

QString familyWithoutFoundry(const QString& family) {
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    return QString(family).remove(foundry);
}

QFont withRequestedFamily(const QFont& chosen, const QFont& preset) {
    const QString drawnWith = familyWithoutFoundry(QFontInfo(preset).family());
    if (familyWithoutFoundry(chosen.family()).compare(drawnWith, Qt::CaseInsensitive) != 0)
        return chosen;
    QFont kept = chosen;
    kept.setFamilies(preset.families().isEmpty() ? QStringList{preset.family()} : preset.families());
    return kept;
}

} // namespace kolpex
