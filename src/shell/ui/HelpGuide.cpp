#include "shell/ui/HelpGuide.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace kolpex {

namespace {

const QString kGuideFolder = QStringLiteral("share/kolpex/guia");

// Installed, the program sits in <prefix>/bin, one folder below; in the build tree the executables sit
// in build/<preset>/src/<sub>/ and the tests in build/<preset>/tests/<group>/, two below.
constexpr int kFoldersUp = 3;

HelpOpener& currentOpener() {
    static HelpOpener opener;
    return opener;
}

} // namespace

QString findHelpFolder(const QString& programFolder) {
    QDir dir(programFolder);
    for (int up = 0; up <= kFoldersUp; ++up) {
        const QString candidate = dir.filePath(kGuideFolder);
        if (QFileInfo::exists(candidate + QStringLiteral("/index.html")))
            return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
        if (!dir.cdUp())
            break;
    }
    return {};
}

QUrl helpUrl(const QString& page, const QString& programFolder) {
    const QString folder = findHelpFolder(programFolder);
    if (folder.isEmpty())
        return {};
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    const QString file = hash < 0 ? page : page.left(hash);
    QUrl url =
        QUrl::fromLocalFile(QDir(folder).filePath(file.isEmpty() ? QStringLiteral("index.html") : file));
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    return url;
}

HelpOpener setHelpOpener(HelpOpener opener) {
    HelpOpener previous = std::move(currentOpener());
    currentOpener() = std::move(opener);
    return previous;
}

bool openHelp(const QString& page, QWidget* parent) {
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QUrl url = helpUrl(page, programFolder);
    if (url.isEmpty()) {
        QMessageBox::warning(
            parent, QStringLiteral("Kolpex"),
            QStringLiteral("O guia do usuário não foi encontrado: ele deveria estar em %1, "
                           "junto da instalação do programa.")
                .arg(QDir::cleanPath(programFolder + QStringLiteral("/../") + kGuideFolder)));
        return false;
    }
    const HelpOpener& opener = currentOpener();
    if (opener ? opener(url) : QDesktopServices::openUrl(url))
        return true;
    QMessageBox::warning(parent, QStringLiteral("Kolpex"),
                         QStringLiteral("Não foi possível abrir o guia do usuário no navegador.\n"
                                        "Abra este arquivo num navegador: %1")
                             .arg(url.toLocalFile()));
    return false;
}

} // namespace kolpex
