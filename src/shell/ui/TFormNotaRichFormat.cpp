// Editing and formatting commands of the report window, and the menu checks that follow the
// text under the selection.

#include "shell/ui/TFormNotaRich.h"

#include "core/Interaction.h"
#include "core/Text.h"
#include "shell/ui/ReportFonts.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QFontDialog>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <cmath>

namespace {

QString withoutAccessKey(const QAction* item) {
    // text() returns a copy, so the action keeps its access key: "&Courier New" gives "Courier
    // New".
    return item->text().remove(QLatin1Char('&'));
}

// This and the two helpers below set a single property, so merging the result leaves the text's
// other attributes alone. "Off" is written out as a value, because a merge can override a property
// but not remove it.
QTextCharFormat boldFormat(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    return f;
}

QTextCharFormat italicFormat(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    return f;
}

QTextCharFormat underlineFormat(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    return f;
}

} // namespace

void TFormNotaRich::Undo1Click() {
    // A stale view is rendered anew here, which clears the undo history; "Undo" then has nothing
    // to take back rather than undoing edits of text already replaced.
    refreshView();
    Editor->undo();
}

void TFormNotaRich::Recortar1Click() {
    refreshView();
    Editor->cut();
}

void TFormNotaRich::Copiar1Click() {
    refreshView();
    Editor->copy();
}

void TFormNotaRich::Colar1Click() {
    // Refreshing first makes the pasted text land in the current report, not in one about to be
    // replaced.
    refreshView();
    Editor->paste();
}

// Used by the menu's font, style and size commands. Without a selection it changes nothing, unlike
// the toolbar buttons, which then format the whole text.
void TFormNotaRich::mergeIntoSelection(const QTextCharFormat& format) {
    refreshView();
    QTextCursor cursor = Editor->textCursor();
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
}

// Without a selection the whole text and what is typed next take the format.
void TFormNotaRich::mergeIntoSelectionOrWholeText(const QTextCharFormat& format) {
    refreshView();
    QTextCursor cursor = Editor->textCursor();
    if (cursor.hasSelection()) {
        cursor.mergeCharFormat(format);
        return;
    }
    // A second cursor selects the text, so the user's own cursor stays where it is.
    QTextCursor all(Editor->document());
    // The block joins both merges into one undo step.
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    // Sets the paragraphs' own character format too, which is what an empty paragraph uses, as it
    // has no characters to carry one.
    all.mergeBlockCharFormat(format);
    all.endEditBlock();
    Editor->mergeCurrentCharFormat(format);
}

void TFormNotaRich::FonteClick(QAction* item) {
    // A click on the item already checked has just unchecked it; this restores the check while the
    // font is applied again.
    item->setChecked(true);
    QTextCharFormat f;
    f.setFontFamilies({withoutAccessKey(item)});
    mergeIntoSelection(f);
}

void TFormNotaRich::Negrito1Click() {
    // Qt switches the check before it emits triggered, so isChecked() is already the state the
    // user asked for.
    mergeIntoSelection(boldFormat(Negrito1->isChecked()));
}

void TFormNotaRich::Italico1Click() {
    mergeIntoSelection(italicFormat(Italico1->isChecked()));
}

void TFormNotaRich::TamanhoClick(QAction* item) {
    item->setChecked(true);
    QTextCharFormat f;
    f.setFontPointSize(item->data().toInt());
    mergeIntoSelection(f);
}

void TFormNotaRich::MaisFontes1Click() {
    refreshView();
    // The dialog starts from the report font, not from the font under the cursor.
    const QFont preset = kolpex::reportFont(document_.fontSize());
    QFontDialog dialog(preset, this);
    if (dialog.exec() == QDialog::Accepted) {
        QTextCharFormat f;
        f.setFont(kolpex::withRequestedFamily(dialog.selectedFont(), preset));
        // Applies to the selection, or to the text typed next when there is none.
        Editor->mergeCurrentCharFormat(f);
    }
    RichEditSelectionChange();
}

// Toggles bullets for the paragraphs the selection touches. The first one decides for the rest: if
// it is in a list, they leave their lists; if not, they become bulleted.
void TFormNotaRich::InserirMarcas1Click() {
    refreshView();
    QTextCursor cursor = Editor->textCursor();
    QTextDocument* d = Editor->document();
    const QTextBlock first = d->findBlock(cursor.selectionStart());
    // Without a selection start and end are the same position, so first and last are both the
    // cursor's paragraph.
    const QTextBlock last = d->findBlock(cursor.selectionEnd());
    // However many paragraphs change, one "Undo" reverts them together.
    cursor.beginEditBlock();
    if (first.textList() != nullptr) {
        // Runs up to and including last; paragraphs that are in no list are passed over.
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            if (QTextList* list = b.textList()) {
                list->remove(b);
                // Leaving a list keeps its indent; a plain paragraph has none.
                QTextBlockFormat format = b.blockFormat();
                format.setIndent(0);
                // Writes back the paragraph's full format with only the indent changed, so its
                // alignment survives.
                QTextCursor(b).setBlockFormat(format);
            }
            if (b == last)
                break;
        }
    } else if (QTextList* previous = first.previous().textList();
               previous != nullptr && previous->format().style() == QTextListFormat::ListDisc) {
        // Continue the list just above rather than start a second one beside it.
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            // Adding a paragraph that belongs to another list moves it into this one.
            previous->add(b);
            if (b == last)
                break;
        }
    } else {
        cursor.createList(QTextListFormat::ListDisc);
    }
    cursor.endEditBlock();
    // The cursor may not have moved, so the menu caption is brought up to date here rather than
    // left to the editor's signals.
    RichEditSelectionChange();
}

void TFormNotaRich::setParagraphAlignment(Qt::Alignment alignment) {
    refreshView();
    Editor->setAlignment(alignment);
    // An alignment change need not move the cursor or alter the character format, so the checks
    // are updated directly.
    RichEditSelectionChange();
}

void TFormNotaRich::AlinhamentoClick(QAction* item) {
    item->setChecked(true);
    setParagraphAlignment(Qt::Alignment(item->data().toInt()));
}

void TFormNotaRich::BtEsquerdaClick() {
    setParagraphAlignment(Qt::AlignLeft);
}

void TFormNotaRich::BtCentralizarClick() {
    setParagraphAlignment(Qt::AlignHCenter);
}

void TFormNotaRich::BtDireitaClick() {
    setParagraphAlignment(Qt::AlignRight);
}

void TFormNotaRich::BtNegritoClick() {
    // The window's flag flips with each click, whatever the selected text looks like: the first
    // click applies bold, the second removes it, even if the selection has moved in between.
    boldToggle_ = !boldToggle_;
    BtNegrito->setChecked(boldToggle_);
    mergeIntoSelectionOrWholeText(boldFormat(boldToggle_));
}

void TFormNotaRich::BtItalicoClick() {
    italicToggle_ = !italicToggle_;
    BtItalico->setChecked(italicToggle_);
    mergeIntoSelectionOrWholeText(italicFormat(italicToggle_));
}

void TFormNotaRich::BtSublinhadoClick() {
    underlineToggle_ = !underlineToggle_;
    BtSublinhado->setChecked(underlineToggle_);
    mergeIntoSelectionOrWholeText(underlineFormat(underlineToggle_));
}

void TFormNotaRich::CorDeFundo1Click() {
    QColorDialog dialog(Editor->palette().color(QPalette::Base), this);
    if (dialog.exec() == QDialog::Accepted) {
        QPalette palette = Editor->palette();
        // The colour belongs to the editor's palette, not to its document, so it is neither saved
        // nor counted as a modification.
        palette.setColor(QPalette::Base, dialog.selectedColor());
        Editor->setPalette(palette);
    }
}

void TFormNotaRich::SomenteLeitura1Click() {
    // Reads the editor's state rather than the menu check. Analyses can still fill the report
    // while it is read-only, since rendering writes to the QTextDocument directly.
    Editor->setReadOnly(!Editor->isReadOnly());
    SomenteLeitura1->setChecked(Editor->isReadOnly());
}

// Counts characters, not bytes, of the text as the analyses wrote it: every line break is the
// two characters "\r\n".
void TFormNotaRich::ContaCaracteres1Click() {
    refreshView();
    // "ab", a line break and "c" count as 5 characters; an accented letter such as "é" in the text
    // does not count by its two UTF-8 bytes.
    interaction_.information("O texto possui " + std::to_string(kolpex::charCount(document_.text())) +
                             " caracteres.");
}

void TFormNotaRich::SobreRelatorio1Click() {
    interaction_.information("Relatório de saída em Rich Text");
}

// Makes the menu follow the text at the cursor. It only sets checks and a caption, so it may run
// at any time after createActions.
void TFormNotaRich::RichEditSelectionChange() {
    // Attributes the text leaves unset are filled in from the document's default font, so
    // unformatted report text still gets its family and size checked.
    const QFont font = Editor->currentCharFormat().font().resolve(Editor->document()->defaultFont());
    for (QAction* item : fontGroup_->actions())
        item->setChecked(withoutAccessKey(item) == font.family());
    // DemiBold and heavier count as bold; Medium does not.
    Negrito1->setChecked(font.weight() > QFont::Medium);
    Italico1->setChecked(font.italic());
    for (QAction* item : sizeGroup_->actions())
        item->setChecked(std::abs(font.pointSizeF() - item->data().toInt()) < 0.01);
    // Leaves only the horizontal flag to compare. Justified text matches none of the three items,
    // so none is checked.
    const Qt::Alignment alignment = Editor->alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    for (QAction* item : alignmentGroup_->actions())
        item->setChecked(Qt::Alignment(item->data().toInt()) == alignment);
    // The caption names what the command offers at the cursor: removing bullets inside a list,
    // inserting them elsewhere.
    InserirMarcas1->setText(Editor->textCursor().currentList() != nullptr
                                ? QStringLiteral("&Retirar marcas")
                                : QStringLiteral("&Inserir marcas"));
}
