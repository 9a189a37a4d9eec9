#include "shell/ui/DialogFolder.h"

#include <QDir>
#include <QFileInfo>

namespace kolpex {

namespace {

struct Remembered {
    QString lastFolder;
    OpenTablePath openTable;
};

Remembered& remembered() {
    static Remembered r;
    return r;
}

QString existingFolderOf(const QString& path) {
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    const QString folder = file.isDir() ? file.absoluteFilePath() : file.absolutePath();
    return QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

QString fileDialogFolder() {
    const Remembered& r = remembered();
    if (r.openTable)
        if (const QString folder = existingFolderOf(r.openTable()); !folder.isEmpty())
            return folder;
    if (const QString folder = existingFolderOf(r.lastFolder); !folder.isEmpty())
        return folder;
    return QDir::homePath();
}

void rememberFileDialogChoice(const QString& path) {
    if (const QString folder = existingFolderOf(path); !folder.isEmpty())
        remembered().lastFolder = folder;
}

void setOpenTablePath(OpenTablePath source) {
    remembered().openTable = std::move(source);
}

} // namespace kolpex
