#pragma once

#include "core/ReportDocument.h"

#include <QMainWindow>

#include <string>

class QAction;
class QActionGroup;
class QPrinter;
class QTextCharFormat;
class QTextDocument;
class QTextEdit;

namespace kolpex {
class Interaction;
}

// A report window: shows one ReportDocument, which analyses fill by appending, and lets the user
// edit it lightly, save it as rich text (or as plain text under a ".txt" name), open such a file
// and print. The document's text always holds the editor's plain text with "\r\n" line ends; the
// window owns the document.
//
// Messages and file dialogs go through the Interaction; the font, colour and print dialogs are
// the toolkit's own.
class TFormNotaRich : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormNotaRich(kolpex::Interaction& interaction, QWidget* parent = nullptr);
    ~TFormNotaRich() override;

    // What analyses write into. Changes show in the editor when the window is next visible or
    // used, so that long reports are not laid out again for every line appended.
    kolpex::ReportDocument& document() { return document_; }

    // The path the document was last opened from or saved to; empty for a new report.
    const std::string& fileName() const { return fileName_; }

    // The document's flag; the editor's flag follows it, and a change in the editor sets both.
    bool modified() const { return document_.modified(); }
    void setModified(bool modified);

    // Shows the window and returns when the user has closed it.
    void showModal();
    // Closes without the save question, as when the program ends.
    void closeWithoutAsking();

    // The editor, brought up to date with the document.
    QTextEdit* editor();
    void refreshView();

    // Saves as "Salvar" does when the document is modified; false when it could not be saved or
    // the user cancelled the file dialog.
    bool save();

    // Prints the document with the file name as the job title.
    void printDocument(QPrinter& printer);

    bool boldToggle() const { return boldToggle_; }
    bool italicToggle() const { return italicToggle_; }
    bool underlineToggle() const { return underlineToggle_; }

    // Menu "&Arquivo"
    QAction* Novo1;
    QAction* Abrir1;
    QAction* Salvar1;
    QAction* SalvarComo1;
    QAction* Imprimir1;
    QAction* Sair1;
    // Menu "&Editar"
    QAction* Undo1;
    QAction* Recortar1;
    QAction* Copiar1;
    QAction* Colar1;
    // Menu "&Fonte"
    QAction* TimesNewRoman1;
    QAction* CourierNew1;
    QAction* Arial1;
    QAction* Negrito1;
    QAction* Italico1;
    QAction* Pequena1;
    QAction* Media1;
    QAction* Grande1;
    QAction* MaisFontes1;
    // Menu "&Parágrafo"
    QAction* InserirMarcas1;
    QAction* AlinhadoEsquerda1;
    QAction* AlinhadoDireita1;
    QAction* Centralizado1;
    // Menu "&Opções"
    QAction* CorDeFundo1;
    QAction* SomenteLeitura1;
    QAction* ContaCaracteres1;
    // Menu "Aj&uda"
    QAction* SobreRelatorio1;
    // Toolbar
    QAction* BtAbrir;
    QAction* BtSalvarComo;
    QAction* BtImprimir;
    QAction* BtMarcas;
    QAction* BtEsquerda;
    QAction* BtCentralizar;
    QAction* BtDireita;
    QAction* BtNegrito;
    QAction* BtItalico;
    QAction* BtSublinhado;

    QTextEdit* Editor;

Q_SIGNALS:
    // The window was closed (the close query let it close).
    void closed();

public Q_SLOTS:
    void Novo1Click();
    void Abrir1Click();
    void Salvar1Click();
    void SalvarComo1Click();
    void Imprimir1Click();
    void Sair1Click();
    void Undo1Click();
    void Recortar1Click();
    void Copiar1Click();
    void Colar1Click();
    void FonteClick(QAction* item);
    void Negrito1Click();
    void Italico1Click();
    void TamanhoClick(QAction* item);
    void MaisFontes1Click();
    void InserirMarcas1Click();
    void AlinhamentoClick(QAction* item);
    void BtEsquerdaClick();
    void BtCentralizarClick();
    void BtDireitaClick();
    void BtNegritoClick();
    void BtItalicoClick();
    void BtSublinhadoClick();
    void CorDeFundo1Click();
    void SomenteLeitura1Click();
    void ContaCaracteres1Click();
    void SobreRelatorio1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();

    // Keeping the editor and the document in step.
    void documentChanged();
    void editorContentsChanged();
    void editorModificationChanged(bool modified);
    void renderDocumentText();
    void applyDocumentFont();
    void syncModifiedFlags();

    // File commands.
    bool FormCloseQuery();
    bool askToSave();
    bool saveAs();
    bool writeFile(const std::string& path);
    bool loadFile(const std::string& path);
    void showFile(const std::string& path, bool modified);
    // The editor's content becomes the window's document, shown as the file at `path`.
    void takeEditorAsFile(const std::string& path, bool modified);
    // Analyses write into this window; a file the user opened here (or a saved report an analysis
    // replaces) goes to a window of its own first, so that the analysis never takes its place under
    // its name.
    void handOverFile();
    void adoptFile(const QTextDocument& source, const std::string& path, bool modified);

    // Formatting.
    void RichEditSelectionChange();
    void mergeIntoSelection(const QTextCharFormat& format);
    void mergeIntoSelectionOrWholeText(const QTextCharFormat& format);
    void setParagraphAlignment(Qt::Alignment alignment);

    kolpex::Interaction& interaction_;
    kolpex::ReportDocument document_;
    std::string fileName_;
    // The caption the window had before it held a file, given back when it hands the file over.
    QString reportCaption_;
    bool openedFile_ = false; // the document came from a file the user opened
    bool placed_ = false;

    // The document text and font size the editor shows; the view is stale when they differ.
    std::string shownText_;
    int shownFontSize_ = 0;
    bool viewStale_ = false;
    bool refreshScheduled_ = false;
    bool updatingEditor_ = false;
    bool updatingDocument_ = false;
    bool closingWithoutAsking_ = false;

    bool boldToggle_ = false;
    bool italicToggle_ = false;
    bool underlineToggle_ = false;

    QActionGroup* fontGroup_;
    QActionGroup* sizeGroup_;
    QActionGroup* alignmentGroup_;
};
