#pragma once

#include "core/ReportDocument.h"
#include "shell/ui/TrelatRuler.h"

#include <QMainWindow>
#include <QTranslator>

#include <functional>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QTextCharFormat;
class QTextDocument;
class QTextEdit;
class QToolBar;
class QMenu;

namespace kolpex {

class Interaction;

// The report editor: a rich-text editor with a ruler, a formatting toolbar and a status bar, in
// English, French or German. The kernel density estimate and the matrix printer write into its
// document and show it.
class Trelat : public QMainWindow {
    Q_OBJECT

public:
    // The locales of the editor's languages.
    enum Language { English = 1033, French = 1036, German = 1031, Portuguese = 1046 };

    struct OpenChoice {
        QString path;
        bool readOnly = false;
    };
    using OpenDialog = std::function<std::optional<OpenChoice>(const QString& filter, const QString& folder)>;
    using SaveDialog = std::function<std::optional<QString>(const QString& filter, const QString& folder)>;

    explicit Trelat(Interaction& ui, QWidget* parent = nullptr);
    ~Trelat() override;

    // What other analyses write into: they replace its text, then call showDocument().
    ReportDocument& document() { return document_; }
    // Puts the document's text in the editor and shows the window (not modal).
    void showDocument();

    // The file dialogs; tests replace them.
    void setOpenDialog(OpenDialog dialog) { openDialog_ = std::move(dialog); }
    void setSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }

    QString fileName() const { return fileName_; }
    bool untitled() const { return untitled_; }
    bool modified() const;
    // Saves as "Save" does; false when it failed or the user cancelled the file dialog.
    bool save();
    Language language() const { return language_; }

    bool loadFile(const QString& path);
    // Files dropped on the window: the first is opened, after the question about unsaved changes.
    void dropFiles(const QStringList& paths);
    bool writeFile(const QString& path);
    ParagraphIndents paragraphIndents() const;
    void setParagraphIndents(const ParagraphIndents& indents);

    QTextEdit* Editor;
    TrelatRuler* Ruler;
    QToolBar* StandardToolBar;
    QComboBox* FontName;
    QComboBox* FontSize;
    QLabel* StatusLine;
    QLabel* StatusModified;

    QMenu* FileMenu;
    QMenu* EditMenu;
    QMenu* CharacterMenu;
    QMenu* LanguageMenu;
    QMenu* HelpMenu;
    QAction* FileNewItem;
    QAction* FileOpenItem;
    QAction* FileSaveItem;
    QAction* FileSaveAsItem;
    QAction* FilePrintItem;
    QAction* FileExitItem;
    QAction* EditUndoItem;
    QAction* EditCutItem;
    QAction* EditCopyItem;
    QAction* EditPasteItem;
    QAction* CharacterFontItem;
    QAction* LanguageEnglishItem;
    QAction* LanguageFrenchItem;
    QAction* LanguageGermanItem;
    QAction* LanguagePortugueseItem;
    QAction* HelpAboutItem;
    QAction* BoldButton;
    QAction* ItalicButton;
    QAction* UnderlineButton;
    QAction* LeftAlignButton;
    QAction* CenterAlignButton;
    QAction* RightAlignButton;
    QAction* BulletsButton;

public Q_SLOTS:
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FilePrint();
    void FileExit();
    void EditUndo();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void SelectFont();
    void BoldButtonClick();
    void ItalicButtonClick();
    void UnderlineButtonClick();
    void AlignButtonClick();
    void BulletsButtonClick();
    void FontNameChange();
    void FontSizeChange();
    void SetLanguage(int locale);
    void HelpAbout();
    void SelectionChange();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void retranslateUi();
    void setFileName(const QString& name);
    void updateStatus();
    bool askToSave();
    bool saveAs();
    void mergeFormat(const QTextCharFormat& format);
    void connectDocument();
    QTextDocument* newDocument();
    void installDocument(QTextDocument* fresh);
    QString filter() const;

    Interaction& ui_;
    ReportDocument document_;
    QString fileName_;
    bool untitled_ = true;
    bool updating_ = false;
    bool argumentLoaded_ = false;
    Language language_ = English;
    QTranslator translator_;
    bool translatorInstalled_ = false;
    OpenDialog openDialog_;
    SaveDialog saveDialog_;
};

// The application's title, the second half of the editor's caption.
QString applicationTitle();

} // namespace kolpex
