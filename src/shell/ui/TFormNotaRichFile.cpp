// File commands of the report window: new, open, save, save as, print and the close query.

#include "shell/ui/TFormNotaRich.h"

#include "core/Interaction.h"
#include "core/Text.h"
#include "shell/LineEnds.h"
#include "shell/RtfReader.h"
#include "shell/ui/RtfTextDocument.h"
#include "shell/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {

// Labels and patterns alternate, separated by '|'. The open and save dialogs share this list.
const std::string kRtfFilter = "Arquivo Rich Text (*.rtf)|*.rtf|Todos os arquivos (*.*)|*.*";
const std::string kRtfExtension = "rtf";

// Looks only at what follows the last dot and ignores case: "nota.TXT" is plain text,
// "nota.txt.rtf" is not.
bool isPlainTextName(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0;
}

QString caption(const std::string& fileName) {
    return QStringLiteral("NotaRich - ") + QString::fromStdString(fileName);
}

} // namespace

// Empties the editor and the document separately, each under its guard, so that neither change
// handler reacts to the other half. A cancelled or failed save leaves everything as it was.
void TFormNotaRich::Novo1Click() {
    refreshView();
    if (modified() && !askToSave())
        return;
    {
        QScopedValueRollback guard(updatingEditor_, true);
        Editor->document()->clear();
        Editor->setCurrentCharFormat(QTextCharFormat());
    }
    {
        // Without the guard, documentChanged would see the text of an opened file replaced and
        // hand the old file over to a new window.
        QScopedValueRollback guard(updatingDocument_, true);
        document_.clear();
    }
    // Keeps shownText_ equal to the document's text, the condition for the view to count as
    // current.
    shownText_.clear();
    applyDocumentFont();
    fileName_.clear();
    openedFile_ = false;
    setModified(false);
    setWindowTitle(QStringLiteral("NotaRich - [Sem Título]"));
    RichEditSelectionChange();
}

void TFormNotaRich::Abrir1Click() {
    refreshView();
    if (modified() && !askToSave())
        return;
    // The save question has been settled by now, so cancelling this dialog just leaves the current
    // document in place.
    const auto name = interaction_.openFileName(kRtfFilter, kRtfExtension);
    if (name && !name->empty())
        loadFile(*name);
}

void TFormNotaRich::Salvar1Click() {
    // Does nothing for an unmodified document, even one that has no file yet; "Salvar Como" writes
    // in either case.
    refreshView();
    if (modified())
        save();
}

void TFormNotaRich::SalvarComo1Click() {
    refreshView();
    saveAs();
}

void TFormNotaRich::Imprimir1Click() {
    refreshView();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // The dialog runs an event loop, so the document may have changed by the time it returns;
    // printDocument refreshes again for that reason.
    if (dialog.exec() == QDialog::Accepted)
        printDocument(printer);
}

void TFormNotaRich::printDocument(QPrinter& printer) {
    refreshView();
    printer.setDocName(QString::fromStdString(fileName_));
    Editor->print(&printer);
}

void TFormNotaRich::Sair1Click() {
    close();
}

// closed() is emitted only when the close is accepted, because showModal ends its wait on that
// signal.
void TFormNotaRich::closeEvent(QCloseEvent* event) {
    if (closingWithoutAsking_ || FormCloseQuery()) {
        event->accept();
        Q_EMIT closed();
    } else {
        event->ignore();
    }
}

void TFormNotaRich::closeWithoutAsking() {
    // The flag holds just for this one close; later closes ask again.
    QScopedValueRollback guard(closingWithoutAsking_, true);
    close();
}

void TFormNotaRich::showModal() {
    // Qt applies a change of modality only when a window is shown, so a visible one has to be
    // hidden first.
    if (isVisible())
        hide();
    setWindowModality(Qt::ApplicationModal);
    // The window can be deleted while the loop runs. destroyed then ends the loop, and this
    // pointer turns null, which keeps the code after it from touching the dead window.
    QPointer<TFormNotaRich> self(this);
    QEventLoop loop;
    connect(this, &TFormNotaRich::closed, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    loop.exec();
    if (self)
        setWindowModality(Qt::NonModal);
}

bool TFormNotaRich::FormCloseQuery() {
    refreshView();
    return !modified() || askToSave();
}

// True when the command that asked may go on.
bool TFormNotaRich::askToSave() {
    const std::string question =
        "O documento " + fileName_ + " foi alterado." + "\r\r" + "Você quer salvar as alterações?";
    switch (interaction_.question(question, kolpex::Buttons::YesNoCancel, kolpex::Answer::Yes)) {
    case kolpex::Answer::Yes:
        // "Yes" counts only if the save succeeds: a failed write or a cancelled file dialog also
        // stops the command that asked.
        return save();
    case kolpex::Answer::No:
        return true;
    default:
        return false;
    }
}

bool TFormNotaRich::save() {
    if (fileName_.empty())
        return saveAs();
    if (!writeFile(fileName_))
        return false;
    // Reached only after a complete write, so a failed save leaves the document marked as
    // modified.
    setModified(false);
    return true;
}

// A cancelled dialog counts as a failed save.
bool TFormNotaRich::saveAs() {
    const auto name = interaction_.saveFileName(kRtfFilter, kRtfExtension, fileName_);
    if (!name || name->empty() || !writeFile(*name))
        return false;
    // Does not set openedFile_, unlike takeEditorAsFile: a report saved here for the first time
    // can still be appended to by an analysis under its new name.
    showFile(*name, false);
    return true;
}

// A text file gets the report's text alone, as other programs read text (UTF-8, CR LF); any
// other name gets rich text. Written next to the target and renamed over it only when complete,
// so that a failed save never leaves a half-written report in place of the old one.
bool TFormNotaRich::writeFile(const std::string& path) {
    // Plain text comes from the document but rich text from the editor, so the two must agree
    // before either is written.
    refreshView();
    const QString name = QString::fromStdString(path);
    const std::string content = isPlainTextName(name) ? kolpex::withCrLf(document_.text())
                                                      : kolpex::documentToRtf(*Editor->document());
    QSaveFile file(name);
    // The steps stop at the first failure. After a short write commit is not reached, and
    // QSaveFile drops the temporary file, leaving the old one untouched.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(content.data(), static_cast<qint64>(content.size())) ==
                             static_cast<qint64>(content.size()) &&
                         file.commit();
    if (!written)
        interaction_.error("Não foi possível gravar o arquivo " + path + ".");
    return written;
}

// Reads the whole file before touching the editor, so a file that cannot be read leaves the
// current document as it was.
bool TFormNotaRich::loadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        interaction_.error("Não foi possível ler o arquivo " + path + ".");
        return false;
    }
    // A view into bytes, which has to stay alive and unchanged until the text has been taken over
    // below.
    const std::string_view content(bytes.constData(), static_cast<std::size_t>(bytes.size()));

    {
        QScopedValueRollback guard(updatingEditor_, true);
        QTextDocument* d = Editor->document();
        // Switching undo off clears its history, so "Undo" cannot bring back the previous
        // document's text.
        d->setUndoRedoEnabled(false);
        if (kolpex::looksLikeRtf(content)) {
            kolpex::rtfToDocument(content, *d);
        } else {
            // A file that is not rich text opens as plain text, in UTF-8 when it is valid UTF-8
            // and otherwise in the code page of the program's other files.
            const std::string text =
                kolpex::isValidUtf8(content) ? std::string(content) : kolpex::cp1252ToUtf8(content);
            d->setPlainText(QString::fromStdString(kolpex::withLf(text)));
        }
        d->setUndoRedoEnabled(true);
    }
    takeEditorAsFile(path, false);
    return true;
}

void TFormNotaRich::showFile(const std::string& path, bool modified) {
    // Remembers the caption only on the step from no file to a file, so it must run before
    // fileName_ is set. Opening a second file over the first keeps the report's own caption, not
    // "NotaRich - " with the first name.
    if (fileName_.empty())
        reportCaption_ = windowTitle();
    fileName_ = path;
    setModified(modified);
    setWindowTitle(caption(fileName_));
    RichEditSelectionChange();
}

// Called from documentChanged, when document_ already holds the analysis's new text. The file's
// content therefore has to come from the editor, which still shows the old text with its
// formatting.
void TFormNotaRich::handOverFile() {
    // A window the user closed has nothing left to keep: the close already asked about its changes.
    if (isVisible()) {
        auto* keeper = new TFormNotaRich(interaction_, parentWidget());
        // No pointer to the new window is kept, so it deletes itself when the user closes it.
        keeper->setAttribute(Qt::WA_DeleteOnClose);
        keeper->document_.setFontSize(document_.fontSize());
        keeper->applyDocumentFont();
        keeper->adoptFile(*Editor->document(), fileName_, Editor->document()->isModified());
        // The file stays where the user had it; this window steps aside for the analysis.
        keeper->placed_ = true;
        // Holds because placed_ is already set; otherwise showEvent would cascade the window and
        // move it away.
        keeper->setGeometry(geometry());
        keeper->show();
        kolpex::placeCascaded(this);
    }
    // With the name gone, the analysis's next changes no longer meet the condition in
    // documentChanged and cause no second handover.
    fileName_.clear();
    openedFile_ = false;
    setWindowTitle(reportCaption_.isEmpty() ? QStringLiteral("Relatórios em RTF") : reportCaption_);
}

// Copies the source with its formatting, as a fragment. The source must be another document, since
// this window's own is cleared first.
void TFormNotaRich::adoptFile(const QTextDocument& source, const std::string& path, bool modified) {
    {
        QScopedValueRollback guard(updatingEditor_, true);
        QTextDocument* d = Editor->document();
        d->setUndoRedoEnabled(false);
        d->clear();
        QTextCursor(d).insertFragment(QTextDocumentFragment(&source));
        d->setUndoRedoEnabled(true);
    }
    takeEditorAsFile(path, modified);
}

// Last step of both loadFile and adoptFile: rebuilds the document's text from the editor, with
// "\r\n" line ends, and marks the view as current.
void TFormNotaRich::takeEditorAsFile(const std::string& path, bool modified) {
    {
        // Keeps documentChanged from treating this text as an analysis's output and handing the
        // file over.
        QScopedValueRollback guard(updatingDocument_, true);
        document_.setText(kolpex::withCrLf(Editor->document()->toPlainText().toStdString()));
    }
    shownText_ = document_.text();
    viewStale_ = false;
    openedFile_ = true;
    // Sets the modified flag after setText, so the caller's value is the one that stays.
    showFile(path, modified);
}
