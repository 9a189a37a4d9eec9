// The report editor's file commands, the close query, printing and the about box.

#include "shell/ui/Trelat.h"

#include "core/Interaction.h"
#include "core/Text.h"
#include "shell/LineEnds.h"
#include "shell/RtfReader.h"
#include "shell/ui/DialogFolder.h"
#include "shell/ui/ReportFonts.h"
#include "shell/ui/RtfTextDocument.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextEdit>

#include <fstream>
#include <string>

namespace kolpex {

namespace {

// "Description|*.A|..." as the toolkit's file dialogs take it.
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << (parts[i].contains(QLatin1Char('('))
                    ? parts[i]
                    : parts[i] + QStringLiteral(" (") +
                          QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                          QLatin1Char(')'));
    return out.join(QStringLiteral(";;"));
}

std::optional<Trelat::OpenChoice> defaultOpenDialog(QWidget* parent, const QString& filter,
                                                    const QString& folder) {
    QFileDialog dialog(parent, QString(), folder, qtFilter(filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    auto* readOnly =
        new QCheckBox(QCoreApplication::translate("kolpex::Trelat", "Open as &read-only"), &dialog);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(readOnly, grid->rowCount(), 0, 1, -1);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    rememberFileDialogChoice(dialog.selectedFiles().first());
    return Trelat::OpenChoice{dialog.selectedFiles().first(), readOnly->isChecked()};
}

std::optional<QString> defaultSaveDialog(QWidget* parent, const QString& filter, const QString& folder) {
    QFileDialog dialog(parent, QString(), folder, qtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The editor asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QStringLiteral("rtf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    rememberFileDialogChoice(dialog.selectedFiles().first());
    return dialog.selectedFiles().first();
}

bool isTextFile(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0;
}

// Physical memory available (KB) and the share in use (%), from the kernel's own count.
std::pair<long long, int> memoryFigures() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long value = 0, total = 0, available = 0;
    std::string unit;
    while (in >> key >> value) {
        std::getline(in, unit);
        if (key == "MemTotal:")
            total = value;
        else if (key == "MemAvailable:")
            available = value;
    }
    const int inUse = total > 0 ? static_cast<int>(100 - available * 100 / total) : 0;
    return {available, inUse};
}

// "#,###": thousands separated by commas.
QString grouped(long long n) {
    QString digits = QString::number(n);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

} // namespace

QString Trelat::filter() const {
    return tr("Rich Text Files (*.RTF)") + QStringLiteral("|*.RTF|") + tr("Text Files (*.TXT)") +
           QStringLiteral("|*.TXT");
}

void Trelat::showDocument() {
    Editor->document()->setUndoRedoEnabled(false);
    Editor->setPlainText(QString::fromStdString(withLf(document_.text())));
    Editor->document()->setUndoRedoEnabled(true);
    // A report just written is not on disk yet: leaving asks to save it.
    Editor->document()->setModified(true);
    updateStatus();
    show();
    raise();
    activateWindow();
}

void Trelat::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    Editor->setFocus();
    if (argumentLoaded_)
        return;
    argumentLoaded_ = true;
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1 && QFileInfo(args[1]).isFile())
        loadFile(args[1]);
}

void Trelat::FileNew() {
    if (modified() && !askToSave())
        return;
    Editor->clear();
    Editor->setReadOnly(false);
    setFileName(QString());
    Editor->document()->setModified(false);
    updateStatus();
}

void Trelat::FileOpen() {
    if (modified() && !askToSave())
        return;
    const QString folder = fileDialogFolder();
    const auto choice =
        openDialog_ ? openDialog_(filter(), folder) : defaultOpenDialog(this, filter(), folder);
    if (!choice || choice->path.isEmpty())
        return;
    if (loadFile(choice->path))
        Editor->setReadOnly(choice->readOnly);
}

void Trelat::FileSave() {
    save();
}

void Trelat::FileSaveAs() {
    saveAs();
}

bool Trelat::save() {
    if (untitled_)
        return saveAs();
    if (!writeFile(fileName_))
        return false;
    Editor->document()->setModified(false);
    return true;
}

// True when the file was written.
bool Trelat::saveAs() {
    const QString folder = fileDialogFolder();
    const auto name = saveDialog_ ? saveDialog_(filter(), folder) : defaultSaveDialog(this, filter(), folder);
    if (!name || name->isEmpty())
        return false;
    if (QFileInfo::exists(*name)) {
        const QString question =
            QString::asprintf(tr("OK to overwrite %s").toUtf8().constData(), name->toUtf8().constData());
        if (ui_.question(question.toStdString(), Buttons::YesNoCancel, Answer::Yes) != Answer::Yes)
            return false;
    }
    if (!writeFile(*name))
        return false;
    setFileName(*name);
    Editor->document()->setModified(false);
    updateStatus();
    return true;
}

// Written beside the target and renamed over it only when complete: a failed save leaves the old
// file as it was.
bool Trelat::writeFile(const QString& path) {
    std::string bytes;
    if (isTextFile(path))
        bytes = withCrLf(Editor->toPlainText().toStdString());
    else
        bytes = documentToRtf(*Editor->document());
    QSaveFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        file.commit();
    if (!written)
        ui_.error(QString::asprintf(tr("Cannot write %s").toUtf8().constData(), path.toUtf8().constData())
                      .toStdString());
    return written;
}

void Trelat::connectDocument() {
    connect(Editor->document(), &QTextDocument::modificationChanged, this, &Trelat::updateStatus);
    connect(Editor->document(), &QTextDocument::undoAvailable, EditUndoItem, &QAction::setEnabled);
}

// A document filled in place is laid out paragraph by paragraph as it grows, all before the window
// answers again: seconds for a rich-text report of a few megabytes. One filled apart and then
// installed is laid out a screen at a time, as the editor does for plain text. It starts with the
// editor's font and paragraph settings, and without undo until it is installed.
QTextDocument* Trelat::newDocument() {
    const QTextDocument* current = Editor->document();
    auto* fresh = new QTextDocument(Editor);
    fresh->setDefaultFont(current->defaultFont());
    fresh->setDefaultTextOption(current->defaultTextOption());
    fresh->setDocumentMargin(current->documentMargin());
    fresh->setIndentWidth(current->indentWidth());
    fresh->setUndoRedoEnabled(false);
    return fresh;
}

void Trelat::installDocument(QTextDocument* fresh) {
    const QPointer<QTextDocument> previous = Editor->document();
    Editor->setDocument(fresh);
    // The editor deletes the document it made itself; one installed here is deleted here.
    if (previous && previous != fresh)
        delete previous;
    fresh->setUndoRedoEnabled(true);
    connectDocument();
    EditUndoItem->setEnabled(false);
}

bool Trelat::loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui_.error(QString::asprintf(tr("Cannot read %s").toUtf8().constData(), path.toUtf8().constData())
                      .toStdString());
        return false;
    }
    const QByteArray raw = file.readAll();
    const std::string_view bytes(raw.constData(), static_cast<std::size_t>(raw.size()));
    if (looksLikeRtf(bytes)) {
        QTextDocument* fresh = newDocument();
        rtfToDocument(bytes, *fresh);
        installDocument(fresh);
    } else {
        const std::string text = isValidUtf8(bytes) ? std::string(bytes) : cp1252ToUtf8(bytes);
        Editor->document()->setUndoRedoEnabled(false);
        Editor->setPlainText(QString::fromStdString(withLf(text)));
        Editor->document()->setUndoRedoEnabled(true);
    }
    QTextDocument* d = Editor->document();
    Editor->setReadOnly(false);
    setFileName(path);
    d->setModified(false);
    updateStatus();
    SelectionChange();
    return true;
}

void Trelat::FilePrint() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printer.setDocName(fileName_);
    Editor->print(&printer);
}

void Trelat::FileExit() {
    close();
}

void Trelat::closeEvent(QCloseEvent* event) {
    if (!modified() || askToSave())
        event->accept();
    else
        event->ignore();
}

// True when the command that asked may go on.
bool Trelat::askToSave() {
    const QString question =
        QString::asprintf(tr("Save changes to %s?").toUtf8().constData(), fileName_.toUtf8().constData());
    switch (ui_.question(question.toStdString(), Buttons::YesNoCancel, Answer::Yes)) {
    case Answer::Yes:
        return save();
    case Answer::No:
        return true;
    default:
        return false;
    }
}

void Trelat::SelectFont() {
    bool ok = false;
    const QFont preset = Editor->currentFont();
    const QFont chosen = QFontDialog::getFont(&ok, preset, this);
    if (!ok)
        return;
    QTextCharFormat f;
    f.setFont(withRequestedFamily(chosen, preset));
    mergeFormat(f);
}

void Trelat::HelpAbout() {
    const auto [available, inUse] = memoryFigures();
    QMessageBox::about(this, tr("About"),
                       applicationTitle() + QStringLiteral("\n\n") +
                           tr("Physical memory available: %1 KB").arg(grouped(available)) +
                           QLatin1Char('\n') + tr("Memory in use: %1 %").arg(inUse));
}

} // namespace kolpex
