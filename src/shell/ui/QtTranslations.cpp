#include "shell/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kolpex {

namespace {
// A few of Qt's texts (the type column of the file dialog: "Folder") are missing from its
// catalogue; the program carries them.
void installQtSupplement(QCoreApplication* app) {
    auto* supplement = new QTranslator(app);
    if (!supplement->load(QStringLiteral(":/i18n/qt_extra_pt_BR.qm")) ||
        !QCoreApplication::installTranslator(supplement))
        delete supplement;
}
} // namespace

bool installQtPortuguese() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(app);
    // Brazilian Portuguese first; a plain Portuguese catalogue is better than English. No other
    // fallback: load() would otherwise strip the name down to a catalogue of another language.
    for (const char* name : {"qtbase_pt_BR", "qtbase_pt"}) {
        if (translator->load(QString::fromLatin1(name), folder, QString(), QStringLiteral(".qm")) &&
            QCoreApplication::installTranslator(translator)) {
            installQtSupplement(app);
            return true;
        }
    }
    delete translator;
    return false;
}

} // namespace kolpex
