// The report editor's window: its controls, menus, languages and the refresh from the selection.

#include "shell/ui/Trelat.h"

#include "core/Interaction.h"

#include <cmath>

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

namespace kolpex {

namespace {

// The text area sits 6 pixels in from the ruler's ends, where the markers start.
class InsetTextEdit : public QTextEdit {
public:
    // setViewportMargins is protected in Qt, which is why a subclass is needed to call it.
    explicit InsetTextEdit(QWidget* parent) : QTextEdit(parent) { setViewportMargins(6, 0, 6, 0); }
};

} // namespace

QString applicationTitle() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Kolpex") : name;
}

// The order matters: actions come before the menus and tool bar that list them, and every widget
// exists before SetLanguage, because that call writes texts into all of them and refreshes the
// controls.
Trelat::Trelat(Interaction& ui, QWidget* parent) : QMainWindow(parent), ui_(ui) {
    setObjectName(QStringLiteral("Trelat"));
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Ruler = new TrelatRuler(central);
    Editor = new InsetTextEdit(central);
    Editor->setObjectName(QStringLiteral("Editor"));
    // With drops refused by the editor, a file dragged over the text reaches this window's own
    // drag and drop handlers instead of being inserted as text.
    Editor->setAcceptDrops(false);
    QFont font(QStringLiteral("Courier New"), 10);
    Editor->document()->setDefaultFont(font);
    Editor->setCurrentFont(font);
    // The ruler takes its tab spacing from the editor, cut down to whole pixels, after the default
    // font has been set.
    Ruler->setTabSpacing(static_cast<int>(Editor->tabStopDistance()));
    layout->addWidget(Ruler);
    layout->addWidget(Editor);
    setCentralWidget(central);

    createActions();
    createMenus();
    createToolBar();

    StatusLine = new QLabel(this);
    StatusModified = new QLabel(this);
    StatusModified->setMinimumWidth(80);
    statusBar()->addPermanentWidget(StatusLine);
    statusBar()->addPermanentWidget(StatusModified);

    // Two signals are needed: one for a moved caret, the other for a format that changes while the
    // caret stays put.
    connect(Editor, &QTextEdit::cursorPositionChanged, this, &Trelat::SelectionChange);
    connect(Editor, &QTextEdit::currentCharFormatChanged, this, &Trelat::SelectionChange);
    connectDocument();
    connect(Editor, &QTextEdit::copyAvailable, EditCutItem, &QAction::setEnabled);
    connect(Editor, &QTextEdit::copyAvailable, EditCopyItem, &QAction::setEnabled);
    // copyAvailable is emitted only when the selection appears or disappears, so the initial state
    // with nothing selected has to be set by hand.
    EditCutItem->setEnabled(false);
    EditCopyItem->setEnabled(false);
    EditUndoItem->setEnabled(false);
    // A change on the ruler goes to the paragraph through setParagraphIndents, whose refresh then
    // sends the rounded result back to the ruler.
    Ruler->onIndentsChanged = [this](const ParagraphIndents& indents) { setParagraphIndents(indents); };

    // Marks the document untitled before SetLanguage runs, since retranslateUi decides by that
    // flag whether to translate the placeholder name.
    setFileName(QString());
    resize(640, 480);

    // The program speaks Portuguese; a system set to one of the editor's other languages gets that
    // one, and a system set to no language at all ("C") gets the texts as written.
    switch (QLocale::system().language()) {
    case QLocale::French:
        SetLanguage(French);
        break;
    case QLocale::German:
        SetLanguage(German);
        break;
    case QLocale::English:
    case QLocale::C:
        SetLanguage(English);
        break;
    default:
        // Any other system language lands here, so a Spanish system, for example, gets Portuguese.
        SetLanguage(Portuguese);
        break;
    }
    SelectionChange();
}

Trelat::~Trelat() {
    // The translator belongs to this window but is installed for the whole application, so it is
    // withdrawn before the member is destroyed.
    if (translatorInstalled_)
        QCoreApplication::removeTranslator(&translator_);
}

void Trelat::createActions() {
    // Makes an action without a caption; retranslateUi fills in the texts. The standard keys
    // passed below resolve to the platform's own shortcuts, and an action made without keys gets
    // none.
    auto make = [this](const char* name, void (Trelat::*slot)(), QKeySequence keys = {}) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty())
            action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    FileNewItem = make("FileNewItem", &Trelat::FileNew, QKeySequence::New);
    FileOpenItem = make("FileOpenItem", &Trelat::FileOpen, QKeySequence::Open);
    FileSaveItem = make("FileSaveItem", &Trelat::FileSave, QKeySequence::Save);
    FileSaveAsItem = make("FileSaveAsItem", &Trelat::FileSaveAs);
    FilePrintItem = make("FilePrintItem", &Trelat::FilePrint, QKeySequence::Print);
    FileExitItem = make("FileExitItem", &Trelat::FileExit);
    EditUndoItem = make("EditUndoItem", &Trelat::EditUndo, QKeySequence::Undo);
    EditCutItem = make("EditCutItem", &Trelat::EditCut, QKeySequence::Cut);
    EditCopyItem = make("EditCopyItem", &Trelat::EditCopy, QKeySequence::Copy);
    EditPasteItem = make("EditPasteItem", &Trelat::EditPaste, QKeySequence::Paste);
    CharacterFontItem = make("CharacterFontItem", &Trelat::SelectFont);
    HelpAboutItem = make("HelpAboutItem", &Trelat::HelpAbout);

    // An action group is exclusive by default, so checking one language unchecks the others.
    auto* languages = new QActionGroup(this);
    auto language = [&](const char* name, Language locale) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setData(static_cast<int>(locale));
        languages->addAction(action);
        // The locale is captured by value because this lambda outlives the call that created it.
        connect(action, &QAction::triggered, this, [this, locale] { SetLanguage(locale); });
        return action;
    };
    LanguageEnglishItem = language("LanguageEnglishItem", English);
    LanguageFrenchItem = language("LanguageFrenchItem", French);
    LanguageGermanItem = language("LanguageGermanItem", German);
    LanguagePortugueseItem = language("LanguagePortugueseItem", Portuguese);

    // Checkable actions are connected to triggered, not toggled: triggered fires on a user's click
    // but not on setChecked, so SelectionChange can update the buttons without reformatting the
    // text. By the time the slot runs, isChecked() already gives the new state.
    auto toggle = [this](const char* name, void (Trelat::*slot)()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    BoldButton = toggle("BoldButton", &Trelat::BoldButtonClick);
    ItalicButton = toggle("ItalicButton", &Trelat::ItalicButtonClick);
    UnderlineButton = toggle("UnderlineButton", &Trelat::UnderlineButtonClick);
    LeftAlignButton = toggle("LeftAlignButton", &Trelat::AlignButtonClick);
    CenterAlignButton = toggle("CenterAlignButton", &Trelat::AlignButtonClick);
    RightAlignButton = toggle("RightAlignButton", &Trelat::AlignButtonClick);
    BulletsButton = toggle("BulletsButton", &Trelat::BulletsButtonClick);
    // Exclusivity is what lets AlignButtonClick test only centre and right and treat everything
    // else as left.
    auto* alignments = new QActionGroup(this);
    alignments->addAction(LeftAlignButton);
    alignments->addAction(CenterAlignButton);
    alignments->addAction(RightAlignButton);
    LeftAlignButton->setChecked(true);
}

void Trelat::createMenus() {
    // Menus are created with empty titles, which retranslateUi sets, so a change of language needs
    // no rebuilding.
    FileMenu = menuBar()->addMenu(QString());
    FileMenu->addActions({FileNewItem, FileOpenItem, FileSaveItem, FileSaveAsItem});
    FileMenu->addSeparator();
    FileMenu->addAction(FilePrintItem);
    FileMenu->addSeparator();
    FileMenu->addAction(FileExitItem);
    EditMenu = menuBar()->addMenu(QString());
    EditMenu->addAction(EditUndoItem);
    EditMenu->addSeparator();
    EditMenu->addActions({EditCutItem, EditCopyItem, EditPasteItem});
    CharacterMenu = menuBar()->addMenu(QString());
    CharacterMenu->addAction(CharacterFontItem);
    LanguageMenu = menuBar()->addMenu(QString());
    LanguageMenu->addActions(
        {LanguagePortugueseItem, LanguageEnglishItem, LanguageFrenchItem, LanguageGermanItem});
    HelpMenu = menuBar()->addMenu(QString());
    HelpMenu->addAction(HelpAboutItem);
}

void Trelat::createToolBar() {
    StandardToolBar = addToolBar(QString());
    StandardToolBar->setObjectName(QStringLiteral("StandardToolBar"));
    StandardToolBar->setMovable(false);
    StandardToolBar->addActions({FileNewItem, FileOpenItem, FileSaveItem, FilePrintItem});
    StandardToolBar->addSeparator();
    StandardToolBar->addActions({EditCutItem, EditCopyItem, EditPasteItem, EditUndoItem});
    StandardToolBar->addSeparator();
    FontName = new QComboBox(StandardToolBar);
    FontName->setObjectName(QStringLiteral("FontName"));
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    FontName->addItems(families);
    // An editable box lets SelectionChange show a family that is not in the list, such as one
    // named by a document but not installed here.
    FontName->setEditable(true);
    FontName->setMinimumContentsLength(16);
    StandardToolBar->addWidget(FontName);
    FontSize = new QComboBox(StandardToolBar);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    // Editable for the same reason: a size such as 13 is not in the list but can be typed or
    // shown.
    FontSize->setEditable(true);
    for (const int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        FontSize->addItem(QString::number(size));
    StandardToolBar->addWidget(FontSize);
    // textActivated comes only from a user's choice. The setEditText calls in SelectionChange do
    // not raise it, so showing the font at the caret does not apply it again.
    connect(FontName, &QComboBox::textActivated, this, &Trelat::FontNameChange);
    connect(FontSize, &QComboBox::textActivated, this, &Trelat::FontSizeChange);
    StandardToolBar->addSeparator();
    StandardToolBar->addActions({BoldButton, ItalicButton, UnderlineButton});
    StandardToolBar->addSeparator();
    StandardToolBar->addActions({LeftAlignButton, CenterAlignButton, RightAlignButton});
    StandardToolBar->addSeparator();
    StandardToolBar->addAction(BulletsButton);
}

// Every text a person sees, in the current language.
void Trelat::retranslateUi() {
    // The menus, tool bar, actions and status labels must all exist before this runs, as each
    // pointer is used without a check.
    FileMenu->setTitle(tr("&File"));
    EditMenu->setTitle(tr("&Edit"));
    CharacterMenu->setTitle(tr("&Character"));
    LanguageMenu->setTitle(tr("&Language"));
    HelpMenu->setTitle(tr("&Help"));
    struct Text {
        QAction* action;
        QString caption;
        QString hint;
    };
    // The table is rebuilt at every call because tr() looks a text up when it is evaluated; a
    // static table would freeze the first language.
    const Text texts[] = {
        {FileNewItem, tr("&New"), tr("Create a new file")},
        {FileOpenItem, tr("&Open..."), tr("Open an existing file")},
        {FileSaveItem, tr("&Save"), tr("Save current file")},
        {FileSaveAsItem, tr("Save &As..."), tr("Save current file under a new name")},
        {FilePrintItem, tr("&Print"), tr("Print current file")},
        {FileExitItem, tr("E&xit"), tr("Exit this application")},
        {EditUndoItem, tr("&Undo"), tr("Undo the last action")},
        {EditCutItem, tr("Cu&t"), tr("Cut selection to clipboard")},
        {EditCopyItem, tr("&Copy"), tr("Copy selection to clipboard")},
        {EditPasteItem, tr("&Paste"), tr("Paste contents of clipboard")},
        {CharacterFontItem, tr("&Font..."), tr("Select character font")},
        {LanguageEnglishItem, tr("&English"), tr("Switch to English")},
        {LanguageFrenchItem, tr("&French"), tr("Switch to French")},
        {LanguageGermanItem, tr("&German"), tr("Switch to German")},
        {LanguagePortugueseItem, tr("&Portuguese"), tr("Switch to Portuguese")},
        {HelpAboutItem, tr("&About..."), tr("Show program information")},
        {BoldButton, tr("Bold"), tr("Bold")},
        {ItalicButton, tr("Italic"), tr("Italic")},
        {UnderlineButton, tr("Underline"), tr("Underline")},
        {LeftAlignButton, tr("Align Left"), tr("Align Left")},
        {CenterAlignButton, tr("Center"), tr("Center")},
        {RightAlignButton, tr("Align Right"), tr("Align Right")},
        {BulletsButton, tr("Bullets"), tr("Enter bullet mode")},
    };
    for (const Text& t : texts) {
        t.action->setText(t.caption);
        // The tool tip is the caption without its mnemonic marks, so "Cu&t" becomes "Cut". The
        // removal works on a copy, and the caption keeps its mark.
        t.action->setToolTip(QString(t.caption).remove(QLatin1Char('&')));
        t.action->setStatusTip(t.hint);
    }
    StandardToolBar->setWindowTitle(tr("Standard"));
    FontName->setToolTip(tr("Font Name"));
    FontName->setStatusTip(tr("Select font name"));
    FontSize->setToolTip(tr("Font Size"));
    FontSize->setStatusTip(tr("Select font size"));
    // An untitled document passes an empty name, so the placeholder is translated afresh; a real
    // file name goes through unchanged.
    setFileName(untitled_ ? QString() : fileName_);
    updateStatus();
    SelectionChange();
}

// Installing or removing a translator makes Qt send LanguageChange to the windows, so the texts
// also follow a change started elsewhere in the application.
void Trelat::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QMainWindow::changeEvent(event);
}

void Trelat::SetLanguage(int locale) {
    // The font name and size stay as they are across the change.
    const QFont kept = Editor->currentFont();
    // One translator object serves every language, so the old one is uninstalled before new
    // contents are loaded into it.
    if (translatorInstalled_) {
        QCoreApplication::removeTranslator(&translator_);
        translatorInstalled_ = false;
    }
    // A locale that is none of the three named here falls back to "en".
    const char* suffix = locale == French       ? "fr"
                         : locale == German     ? "de"
                         : locale == Portuguese ? "pt_BR"
                                                : "en";
    // German, for example, loads ":/i18n/trelat_de.qm". If the load fails nothing is installed,
    // the flag stays false and the texts appear as written in the source, in English.
    if (translator_.load(QStringLiteral(":/i18n/trelat_%1.qm").arg(QLatin1String(suffix))))
        translatorInstalled_ = QCoreApplication::installTranslator(&translator_);
    language_ = static_cast<Language>(locale);
    // The marks are set explicitly because the constructor also calls this method, with no menu
    // click to check an item.
    LanguageEnglishItem->setChecked(locale == English);
    LanguageFrenchItem->setChecked(locale == French);
    LanguageGermanItem->setChecked(locale == German);
    LanguagePortugueseItem->setChecked(locale == Portuguese);
    // Without an installed translation no LanguageChange event arrives.
    retranslateUi();
    // Puts back the font read at the start, then refreshes the boxes to show it.
    Editor->setCurrentFont(kept);
    SelectionChange();
}

// An empty name means untitled. fileName_ then holds the translated placeholder rather than a
// path, so code that needs to know must test untitled_ and not compare names.
void Trelat::setFileName(const QString& name) {
    untitled_ = name.isEmpty();
    fileName_ = untitled_ ? tr("Untitled") : name;
    // Only the last part of the path is shown: "/tmp/a.rtf" gives "a.rtf" before the dash. Passing
    // both texts in one arg() call keeps a "%1" inside a file name from being taken for a place
    // marker.
    setWindowTitle(QStringLiteral("%1 - %2").arg(QFileInfo(fileName_).fileName(), applicationTitle()));
}

// The document's own flag is the only record of unsaved changes; this window keeps no second copy
// that could drift from it.
bool Trelat::modified() const {
    return Editor->document()->isModified();
}

void Trelat::updateStatus() {
    StatusModified->setText(modified() ? tr("Modified") : QString());
}

// Reads the paragraph at the caret. Here left is measured from the first line's indent, not from
// the margin, so a hanging indent gives a positive left and a further indented first line a
// negative one.
ParagraphIndents Trelat::paragraphIndents() const {
    // The editor keeps pixels, 4/3 of a point; the first line's offset and the left margin make the
    // first and the following lines' indents.
    const QTextBlockFormat f = Editor->textCursor().blockFormat();
    ParagraphIndents p;
    // With a left margin of 48 pixels and a text indent of -24, first is (48 - 24) * 3 / 4 = 18
    // and left is 24 * 3 / 4 = 18.
    p.first = static_cast<int>(std::lround((f.leftMargin() + f.textIndent()) * 3 / 4));
    p.left = static_cast<int>(std::lround(-f.textIndent() * 3 / 4));
    p.right = static_cast<int>(std::lround(f.rightMargin() * 3 / 4));
    return p;
}

// The inverse of paragraphIndents: first 18 and left 18 give a margin of 36 * 4 / 3 = 48 pixels
// and a text indent of -24. Whole numbers survive the round trip, whereas pixel values from
// elsewhere may be rounded. The two methods must be changed together.
void Trelat::setParagraphIndents(const ParagraphIndents& indents) {
    QTextBlockFormat f;
    f.setLeftMargin((indents.first + indents.left) * 4.0 / 3);
    f.setTextIndent(-indents.left * 4.0 / 3);
    f.setRightMargin(indents.right * 4.0 / 3);
    QTextCursor cursor = Editor->textCursor();
    // Merging touches only the three properties set above, so alignment and list membership stay,
    // and it applies to every paragraph in the selection.
    cursor.mergeBlockFormat(f);
    Editor->setTextCursor(cursor);
    SelectionChange();
}

void Trelat::SelectionChange() {
    // The flag stops a nested refresh when updating a control leads back here. mergeFormat and the
    // alignment and bullet slots test the same flag, so nothing is written to the text while the
    // controls are being filled.
    if (updating_)
        return;
    updating_ = true;
    const QTextCharFormat f = Editor->currentCharFormat();
    const QFont font = f.font();
    BoldButton->setChecked(font.bold());
    ItalicButton->setChecked(font.italic());
    UnderlineButton->setChecked(font.underline());
    const QTextCursor cursor = Editor->textCursor();
    BulletsButton->setChecked(cursor.currentList() != nullptr);
    // The alignment is a set of flags, so single bits are tested. Justified text has neither the
    // centre nor the right bit and shows as left.
    const Qt::Alignment a = Editor->alignment();
    if (a & Qt::AlignHCenter)
        CenterAlignButton->setChecked(true);
    else if (a & Qt::AlignRight)
        RightAlignButton->setChecked(true);
    else
        LeftAlignButton->setChecked(true);
    FontName->setEditText(font.family());
    // The box shows whole points, with halves rounded away from zero: 10.5 appears as 11. The text
    // itself keeps its size.
    FontSize->setEditText(QString::number(static_cast<int>(std::lround(font.pointSizeF()))));
    Ruler->showIndents(paragraphIndents());
    // The translated text is used as a printf format, so every translation must keep exactly two
    // integer fields in this order. Both numbers count from 1, and the line is a paragraph number:
    // wrapped lines are not counted separately.
    StatusLine->setText(QString::asprintf(tr("Line: %3d   Col: %3d").toUtf8().constData(),
                                          cursor.blockNumber() + 1, cursor.positionInBlock() + 1));
    updating_ = false;
}

void Trelat::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Sends the indents to the ruler again once the base class has handled the new size.
    SelectionChange();
}

// The shared path of the character controls. Only the properties set in the given format change,
// so making mixed text bold keeps its fonts and colours.
void Trelat::mergeFormat(const QTextCharFormat& format) {
    if (updating_)
        return;
    QTextCursor cursor = Editor->textCursor();
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    // Also sets the format for text typed next, which is the whole effect when nothing is
    // selected.
    Editor->mergeCurrentCharFormat(format);
    SelectionChange();
}

void Trelat::BoldButtonClick() {
    QTextCharFormat f;
    // Turning bold off needs an explicit Normal weight: a merge overwrites properties but does not
    // remove them.
    f.setFontWeight(BoldButton->isChecked() ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
}

void Trelat::ItalicButtonClick() {
    QTextCharFormat f;
    f.setFontItalic(ItalicButton->isChecked());
    mergeFormat(f);
}

void Trelat::UnderlineButtonClick() {
    QTextCharFormat f;
    f.setFontUnderline(UnderlineButton->isChecked());
    mergeFormat(f);
}

void Trelat::AlignButtonClick() {
    if (updating_)
        return;
    if (CenterAlignButton->isChecked())
        Editor->setAlignment(Qt::AlignHCenter);
    else if (RightAlignButton->isChecked())
        Editor->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    else
        Editor->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    SelectionChange();
}

void Trelat::BulletsButtonClick() {
    if (updating_)
        return;
    QTextCursor cursor = Editor->textCursor();
    if (BulletsButton->isChecked()) {
        cursor.createList(QTextListFormat::ListDisc);
    } else if (QTextList* list = cursor.currentList()) {
        // Qt adds the list's indent to a paragraph that leaves the list, so the indent is set to 0
        // to bring the text back to the margin. The format is read after the removal; one read
        // earlier would still refer to the list.
        list->remove(cursor.block());
        QTextBlockFormat plain = cursor.blockFormat();
        plain.setIndent(0);
        cursor.setBlockFormat(plain);
    }
    SelectionChange();
}

void Trelat::FontNameChange() {
    // An emptied box is ignored rather than applied as a font without a name.
    if (FontName->currentText().isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies({FontName->currentText()});
    mergeFormat(f);
}

void Trelat::FontSizeChange() {
    bool ok = false;
    const int size = FontSize->currentText().toInt(&ok);
    // Rejects text that is not a whole number, such as "12.5", as well as zero and negative sizes.
    // The typed text stays in the box until the next refresh.
    if (!ok || size <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(size);
    mergeFormat(f);
}

// Undo uses the document's own history, which records formatting made through the toolbar as well
// as typing.
void Trelat::EditUndo() {
    Editor->undo();
}
void Trelat::EditCut() {
    Editor->cut();
}
void Trelat::EditCopy() {
    Editor->copy();
}
void Trelat::EditPaste() {
    Editor->paste();
}

void Trelat::dragEnterEvent(QDragEnterEvent* event) {
    // Any URL is let in at this stage; whether it names a local file is settled only at the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Trelat::dropEvent(QDropEvent* event) {
    const auto urls = event->mimeData()->urls();
    // The first URL decides: if it is a web address the whole drop is refused, even when local
    // files follow. Later URLs that are not local are merely skipped.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    QStringList paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            paths << url.toLocalFile();
    dropFiles(paths);
}

void Trelat::dropFiles(const QStringList& paths) {
    // The tests run in order: an empty list asks nothing, an unmodified document is replaced
    // without a question, and a false answer from askToSave keeps the current text.
    if (paths.isEmpty() || (modified() && !askToSave()))
        return;
    // The window holds one document, so only the first path is opened and the others are ignored.
    loadFile(paths.first());
}

} // namespace kolpex
