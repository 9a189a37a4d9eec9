// Keeping the editor and the report document in step: analyses change the document and the
// editor follows; the user changes the editor and the document follows.

#include "shell/ui/TFormNotaRich.h"

#include "shell/LineEnds.h"
#include "shell/ui/ReportFonts.h"
#include "shell/ui/WindowPlacement.h"

#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

void TFormNotaRich::documentChanged() {
    if (updatingDocument_)
        return;
    // An analysis may go on appending to the report the user saved, but never writes into a file
    // the user opened, nor replaces a saved report under its name.
    if (!fileName_.empty() &&
        (openedFile_ || document_.text().compare(0, shownText_.size(), shownText_) != 0))
        handOverFile();
    viewStale_ = true;
    // Analyses append piece by piece on this thread; the editor is brought up to date once they
    // return to the event loop, or when the window is shown.
    if (isVisible() && !refreshScheduled_) {
        refreshScheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            refreshScheduled_ = false;
            refreshView();
        });
    }
}

void TFormNotaRich::refreshView() {
    if (viewStale_) {
        viewStale_ = false;
        if (document_.fontSize() != shownFontSize_)
            applyDocumentFont();
        if (document_.text() != shownText_)
            renderDocumentText();
    }
    syncModifiedFlags();
}

QTextEdit* TFormNotaRich::editor() {
    refreshView();
    return Editor;
}

void TFormNotaRich::applyDocumentFont() {
    const QFont font = kolpex::reportFont(document_.fontSize());
    QScopedValueRollback guard(updatingEditor_, true);
    Editor->setFont(font);
    Editor->document()->setDefaultFont(font);
    shownFontSize_ = document_.fontSize();
}

// The document's text replaces the editor's content as plain text in the document font: what
// the user formatted before is not kept.
void TFormNotaRich::renderDocumentText() {
    QScopedValueRollback guard(updatingEditor_, true);
    QTextDocument* d = Editor->document();
    d->setUndoRedoEnabled(false);
    d->setPlainText(QString::fromStdString(kolpex::withLf(document_.text())));
    d->setUndoRedoEnabled(true);
    shownText_ = document_.text();
    // The editor's cursor is now at the start. Placing it anew would lay out the whole text at
    // once instead of as it comes into view.
    Editor->setCurrentCharFormat(QTextCharFormat());
}

void TFormNotaRich::editorContentsChanged() {
    if (updatingEditor_)
        return;
    if (viewStale_) {
        // The user edited text the document has since replaced; the document wins.
        refreshView();
        return;
    }
    std::string text = kolpex::withCrLf(Editor->document()->toPlainText().toStdString());
    if (text != document_.text()) {
        QScopedValueRollback guard(updatingDocument_, true);
        document_.setText(std::move(text));
        shownText_ = document_.text();
    }
    document_.setModified(Editor->document()->isModified());
    syncModifiedFlags();
}

void TFormNotaRich::editorModificationChanged(bool modified) {
    if (updatingEditor_)
        return;
    document_.setModified(modified);
    syncModifiedFlags();
}

void TFormNotaRich::setModified(bool modified) {
    document_.setModified(modified);
    syncModifiedFlags();
}

void TFormNotaRich::syncModifiedFlags() {
    QScopedValueRollback guard(updatingEditor_, true);
    if (Editor->document()->isModified() != document_.modified())
        Editor->document()->setModified(document_.modified());
}

void TFormNotaRich::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        kolpex::placeCascaded(this);
    }
    refreshView();
    QMainWindow::showEvent(event);
}
