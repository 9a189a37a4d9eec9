#include "shell/ui/TFormNotaRich.h"
#include "core/ScriptedInteraction.h"
#include "shell/RtfReader.h"
#include "shell/ui/ReportFonts.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QToolBar>

#include <fstream>
#include <sstream>

using kolpex::Answer;
using kolpex::ScriptedInteraction;

namespace {

const std::string kUnnamedQuestion = "O documento  foi alterado.\r\rVocê quer salvar as alterações?";

QAction* menuItem(QMainWindow& w, const QString& menu, const QString& item) {
    for (QAction* head : w.menuBar()->actions())
        if (head->text() == menu && head->menu())
            for (QAction* a : head->menu()->actions())
                if (a->text() == item)
                    return a;
    return nullptr;
}

// Selects characters [from, to) of the editor's text.
void select(QTextEdit* editor, int from, int to) {
    QTextCursor c(editor->document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
}

void placeCursor(QTextEdit* editor, int position) {
    select(editor, position, position);
}

// The effective attributes of every run of characters, block by block, written out so that two
// documents can be compared and a single expectation read off.
QString describe(const QTextDocument& d) {
    QString out;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
        out += QStringLiteral("{%1%2}").arg(a == Qt::AlignHCenter ? "C"
                                            : a == Qt::AlignRight ? "R"
                                                                  : "L",
                                            b.textList() ? "*" : "");
        QString lastKey;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QFont font = f.font().resolve(d.defaultFont());
            QString key = QStringLiteral("%1/%2").arg(font.family()).arg(font.pointSizeF());
            if (font.bold())
                key += "/b";
            if (font.italic())
                key += "/i";
            if (font.underline())
                key += "/u";
            if (f.foreground().style() != Qt::NoBrush)
                key += "/" + f.foreground().color().name();
            if (key != lastKey)
                out += "[" + key + "]";
            lastKey = key;
            out += it.fragment().text();
        }
        out += "\n";
    }
    return out;
}

std::string readFile(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const QString& path, const std::string& bytes) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << bytes;
}

} // namespace

class TFormNotaRichTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { kolpex::installReportFontSubstitutes(); }

    void menusAndToolbarCarryTheirTexts() {
        ScriptedInteraction ui;
        TFormNotaRich w(ui);
        QCOMPARE(w.windowTitle(), QStringLiteral("Relatórios em RTF"));
        const std::pair<const char*, const char*> items[] = {
            {"&Arquivo", "&Novo"},
            {"&Arquivo", "&Abrir..."},
            {"&Arquivo", "&Salvar"},
            {"&Arquivo", "Salvar &Como..."},
            {"&Arquivo", "&Imprimir"},
            {"&Arquivo", "Sai&r"},
            {"&Editar", "&Undo"},
            {"&Editar", "&Recortar"},
            {"&Editar", "&Copiar"},
            {"&Editar", "Co&lar"},
            {"&Fonte", "&Times New Roman"},
            {"&Fonte", "&Courier New"},
            {"&Fonte", "&Arial"},
            {"&Fonte", "&Negrito"},
            {"&Fonte", "&Itálico"},
            {"&Fonte", "&Pequena (10)"},
            {"&Fonte", "&Média (14)"},
            {"&Fonte", "&Grande (18)"},
            {"&Fonte", "Mais &Fontes..."},
            {"&Parágrafo", "&Inserir marcas"},
            {"&Parágrafo", "Alinhado à &Esquerda"},
            {"&Parágrafo", "Alinhado à &Direita"},
            {"&Parágrafo", "&Centralizado"},
            {"&Opções", "Cor de &Fundo..."},
            {"&Opções", "Somente &Leitura"},
            {"&Opções", "&Conta caracteres..."},
            {"Aj&uda", "&Sobre o relatório..."},
        };
        for (const auto& [menu, item] : items)
            QVERIFY2(menuItem(w, QString::fromUtf8(menu), QString::fromUtf8(item)) != nullptr, item);
        QCOMPARE(menuItem(w, "&Editar", "&Copiar")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));

        QStringList hints;
        for (QAction* a : w.findChild<QToolBar*>()->actions())
            if (!a->isSeparator())
                hints << a->toolTip();
        QCOMPARE(hints, (QStringList{"Abrir novo arquivo", "Salvar como", "Imprimir o documento",
                                     "Inserir/retirar marcas do parágrafo", "Alinhar parágrafo à esquerda",
                                     "Centralizar parágrafo", "Alinhar à direita",
                                     "Negrito no texto selecionado ou no texto todo",
                                     "Itálico no texto selecionado ou no texto todo",
                                     "Sublinhar o texto selecionado ou no texto todo"}));
    }

    void appendShowsPlainTextInTheDocumentFont() {
        ScriptedInteraction ui;
        TFormNotaRich w(ui);
        w.document().append("abc");
        w.document().append("\r\ndef");
        QCOMPARE(w.document().text(), std::string("abc\r\ndef"));
        QTextDocument* d = w.editor()->document();
        QCOMPARE(d->blockCount(), 2);
        QCOMPARE(d->firstBlock().text(), QStringLiteral("abc"));
        QCOMPARE(d->lastBlock().text(), QStringLiteral("def"));
        QCOMPARE(d->defaultFont().family(), QStringLiteral("Courier New"));
        QCOMPARE(d->defaultFont().pointSize(), 10);
        QVERIFY(w.modified());

        w.document().setFontSize(8);
        QCOMPARE(w.editor()->document()->defaultFont().pointSize(), 8);

        // Formatting the user applied does not survive the next append.
        w.BtNegrito->trigger();
        QVERIFY(describe(*w.editor()->document()).contains("/b]"));
        w.document().append("\r\nghi");
        QCOMPARE(describe(*w.editor()->document()),
                 QStringLiteral("{L}[Courier New/8]abc\n{L}[Courier New/8]def\n{L}[Courier New/8]ghi\n"));

        // A visible window catches up by itself once the analysis returns to the event loop.
        w.show();
        w.document().append("\r\njkl");
        QTRY_COMPARE(w.Editor->document()->blockCount(), 4);
    }

    void userEditsReachTheDocument() {
        ScriptedInteraction ui;
        TFormNotaRich w(ui);
        w.show();
        w.document().append("abc\r\ndef");
        w.setModified(false);
        QTextEdit* e = w.editor();
        QVERIFY(!e->document()->isModified());
        placeCursor(e, 0);
        // Were the document's change rendered back into the editor, the cursor would jump to
        // the start and "Y" would land before "X".
        QTest::keyClicks(e, "XY");
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(w.document().text(), std::string("XY\r\nabc\r\ndef"));
        QCOMPARE(e->textCursor().position(), 3);
        QVERIFY(w.modified());
        QVERIFY(e->document()->isModified());

        w.setModified(false);
        QVERIFY(!e->document()->isModified());
        // Formatting alone is a change too.
        select(e, 0, 2);
        w.BtSublinhado->trigger();
        QVERIFY(w.modified());
        QCOMPARE(w.document().text(), std::string("XY\r\nabc\r\ndef"));
    }

    void characterCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "info: O texto possui 0 caracteres.";
        // a b c CR LF d e f
        QTest::newRow("two lines") << "abc\r\ndef"
                                   << "info: O texto possui 8 caracteres.";
        // a ç ã o CR LF: characters, not bytes
        QTest::newRow("accents") << "ação\r\n"
                                 << "info: O texto possui 6 caracteres.";
    }

    void characterCount() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        ScriptedInteraction ui;
        TFormNotaRich w(ui);
        w.document().append(text.toStdString());
        w.ContaCaracteres1->trigger();
        QCOMPARE(ui.log().back(), message.toStdString());
    }

    void closeAsksWithTwoBlanksForAnUnnamedReport() {
        ScriptedInteraction ui;
        ui.setAnswer(kUnnamedQuestion, Answer::Cancel);
        TFormNotaRich w(ui);
        w.show();
        w.document().append("relatório");
        w.Sair1->trigger();
        QVERIFY(w.isVisible());
        QCOMPARE(
            ui.log().back(),
            std::string("question: O documento  foi alterado.  Você quer salvar as alterações? -> cancel"));

        // An unmodified report closes without a question.
        ui.clearLog();
        w.setModified(false);
        QVERIFY(w.close());
        QVERIFY(ui.log().empty());
    }

    void closeQuery_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs"); // what the save dialog returns; empty: cancelled
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        QTest::newRow("cancel keeps the window") << int(Answer::Cancel) << "r.rtf" << false << false;
        QTest::newRow("no closes without saving") << int(Answer::No) << "r.rtf" << true << false;
        QTest::newRow("yes saves and closes") << int(Answer::Yes) << "r.rtf" << true << true;
        QTest::newRow("yes, save dialog cancelled") << int(Answer::Yes) << "" << false << false;
        QTest::newRow("yes, file cannot be written") << int(Answer::Yes) << "missing/r.rtf" << false << false;
    }

    void closeQuery() {
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = saveAs.isEmpty() ? QString() : dir.filePath(saveAs);
        ScriptedInteraction ui;
        ui.setAnswer(kUnnamedQuestion, static_cast<Answer>(answer));
        if (!path.isEmpty())
            ui.queueText(path.toStdString());
        TFormNotaRich w(ui);
        w.show();
        w.document().append("linha\r\n");

        QCOMPARE(w.close(), closes);
        QCOMPARE(w.isVisible(), !closes);
        QCOMPARE(QFile::exists(dir.filePath("r.rtf")), written);
        QCOMPARE(w.modified(), !written);
        if (written)
            QCOMPARE(w.windowTitle(), "NotaRich - " + path);
        if (saveAs.startsWith("missing"))
            QCOMPARE(ui.log().back(), "error: Não foi possível gravar o arquivo " + path.toStdString() + ".");
    }

    void salvarWritesOnlyAModifiedDocument() {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.rtf");
        ScriptedInteraction ui;
        ui.queueText(path.toStdString());
        TFormNotaRich w(ui);
        w.Salvar1->trigger();
        QVERIFY(!QFile::exists(path));

        w.document().append("primeira");
        w.Salvar1->trigger(); // no name yet: save as
        QVERIFY(QFile::exists(path));
        QVERIFY(!w.modified());
        QCOMPARE(w.fileName(), path.toStdString());

        // With a name, "&Salvar" writes there without a dialog (the queue is empty now).
        w.document().append(" e segunda");
        w.Salvar1->trigger();
        QVERIFY(!w.modified());
        const kolpex::RtfContent saved = kolpex::readRtf(readFile(path));
        QCOMPARE(saved.paragraphs.at(0).runs.at(0).text, std::string("primeira e segunda"));

        // The question names the file once the report has one.
        w.document().append("!");
        ui.setAnswer("O documento " + path.toStdString() +
                         " foi alterado.\r\rVocê quer salvar as alterações?",
                     Answer::No);
        w.show();
        QVERIFY(w.close());
    }

    // A ".txt" name (any case) gets the report's text itself, UTF-8 with CR LF line ends, with no
    // markup even where the user formatted; "&Salvar" keeps to the name's kind. Other names get RTF.
    void saveWritesTextOrRichTextByName() {
        const std::string text = "Análise de variância\r\nFV\tGL\r\nTotal €\r\n";
        for (const char* name : {"relatorio.txt", "RELATORIO.TXT", "relatorio.rtf"}) {
            const bool rich = QString(name).endsWith("rtf");
            QTemporaryDir dir;
            const QString path = dir.filePath(name);
            ScriptedInteraction ui;
            ui.queueText(path.toStdString());
            TFormNotaRich w(ui);
            w.document().append(text);
            select(w.editor(), 0, 7);
            w.Negrito1->trigger();
            w.SalvarComo1->trigger();
            QCOMPARE(w.fileName(), path.toStdString());
            if (rich) {
                const kolpex::RtfContent saved = kolpex::readRtf(readFile(path));
                QCOMPARE(saved.paragraphs.at(0).runs.at(0).text, std::string("Análise"));
                QVERIFY(saved.paragraphs.at(0).runs.at(0).format.bold);
            } else {
                QCOMPARE(readFile(path), text);
            }

            w.document().append("mais\r\n");
            w.Salvar1->trigger();
            QVERIFY(!w.modified());
            if (rich)
                QVERIFY(readFile(path).starts_with("{\\rtf1"));
            else
                QCOMPARE(readFile(path), text + "mais\r\n");
        }
    }

    void saveAndOpenKeepTextAndFormatting() {
        QTemporaryDir dir;
        const QString path = dir.filePath("formatado.rtf");
        ScriptedInteraction ui;
        ui.queueText(path.toStdString());
        ui.queueText(path.toStdString());
        TFormNotaRich w(ui);
        const std::string text = "Análise de variância\r\nlinha dois\r\nitem um\r\nitem dois\r\nfim €";
        w.document().append(text);
        QTextEdit* e = w.editor();

        select(e, 0, 7); // Análise
        w.Negrito1->trigger();
        select(e, 11, 20); // variância
        w.BtItalico->trigger();
        w.BtSublinhado->trigger();
        select(e, 21, 26); // linha
        w.Arial1->trigger();
        w.Grande1->trigger();
        select(e, 27, 31); // dois, coloured as if pasted from elsewhere
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        e->textCursor().mergeCharFormat(red);
        w.Centralizado1->trigger();
        select(e, 32, 49); // both items
        w.BtMarcas->trigger();
        placeCursor(e, 51);
        w.BtDireita->trigger();
        w.SalvarComo1->trigger();
        QCOMPARE(w.windowTitle(), "NotaRich - " + path);

        TFormNotaRich opened(ui);
        opened.Abrir1->trigger();
        QCOMPARE(opened.document().text(), text);
        QCOMPARE(opened.fileName(), path.toStdString());
        QCOMPARE(opened.windowTitle(), "NotaRich - " + path);
        QVERIFY(!opened.modified());
        const QString expected =
            "{L}[Courier New/10/b]Análise[Courier New/10] de [Courier New/10/i/u]variância\n"
            "{C}[Arial/18]linha[Courier New/10] [Courier New/10/#ff0000]dois\n"
            "{L*}[Courier New/10]item um\n"
            "{L*}[Courier New/10]item dois\n"
            "{R}[Courier New/10]fim €\n";
        QCOMPARE(describe(*e->document()), expected);
        QCOMPARE(describe(*opened.editor()->document()), expected);
        QVERIFY(opened.editor()->document()->firstBlock().next().next().textList() ==
                opened.editor()->document()->lastBlock().previous().textList());
    }

    // The file names the font the user chose, not the one the system draws it with: accepting the
    // font dialog unchanged keeps "Courier New" (drawn with a stand-in here), and a family the
    // system tags with its foundry is written without the tag.
    void savedFileNamesTheChosenFont() {
        QVERIFY(QFontInfo(kolpex::reportFont(10)).family() != QStringLiteral("Courier New"));
        QTemporaryDir dir;
        const QString path = dir.filePath("fontes.rtf");
        ScriptedInteraction ui;
        ui.queueText(path.toStdString());
        TFormNotaRich w(ui);
        w.document().append("um dois");
        QTextEdit* e = w.editor();
        select(e, 0, 2);
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->accept();
        });
        w.MaisFontes1->trigger();
        select(e, 3, 7);
        QTextCharFormat tagged;
        tagged.setFontFamilies({QStringLiteral("P052 [UKWN]")});
        e->textCursor().mergeCharFormat(tagged);
        w.SalvarComo1->trigger();

        const std::string rtf = readFile(path);
        QVERIFY2(rtf.find("Courier New;") != std::string::npos, rtf.c_str());
        QVERIFY2(rtf.find("P052;") != std::string::npos, rtf.c_str());
        const std::string drawnWith = QFontInfo(kolpex::reportFont(10)).family().toStdString();
        QVERIFY2(rtf.find(drawnWith) == std::string::npos, rtf.c_str());
        QVERIFY2(rtf.find("[UKWN]") == std::string::npos, rtf.c_str());
    }

    void opensWhatOtherProgramsWrote() {
        QTemporaryDir dir;
        const QString office = dir.filePath("escritorio.rtf");
        writeFile(office, "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
                          "{\\colortbl ;\\red0\\green0\\blue255;}{\\*\\generator Editor;}"
                          "{\\info{\\title T}}\\pard\\qc\\b\\f0\\fs24 Relat\\'f3rio\\b0\\par"
                          "\\pard\\cf1 M\\u233?dia\\cf0  {\\i final}\\par}");
        const QString damaged = dir.filePath("danificado.rtf");
        writeFile(damaged, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\b negrito\\'e7 \\u99999999999999 {{{");
        const QString plain = dir.filePath("texto.txt");
        writeFile(plain, "Médias\nTukey\n");

        ScriptedInteraction ui;
        ui.queueText(office.toStdString());
        ui.queueText(damaged.toStdString());
        ui.queueText(plain.toStdString());
        ui.queueText(dir.filePath("falta.rtf").toStdString());
        TFormNotaRich w(ui);

        w.Abrir1->trigger();
        QCOMPARE(w.document().text(), std::string("Relatório\r\nMédia final"));
        QCOMPARE(describe(*w.editor()->document()),
                 QStringLiteral(
                     "{C}[Arial/12/b]Relatório\n{L}[Arial/12/#0000ff]Média[Arial/12] [Arial/12/i]final\n"));

        // Unclosed groups and a number out of range: the text up to the end is kept.
        w.Abrir1->trigger();
        QCOMPARE(w.document().text(), std::string("negritoç \uFFFD"));
        QVERIFY(describe(*w.editor()->document()).startsWith("{L}[Arial/12/b]negrito"));

        w.Abrir1->trigger();
        QCOMPARE(w.document().text(), std::string("Médias\r\nTukey\r\n"));

        w.Abrir1->trigger();
        QCOMPARE(ui.log().back(),
                 "error: Não foi possível ler o arquivo " + dir.filePath("falta.rtf").toStdString() + ".");
        QCOMPARE(w.document().text(), std::string("Médias\r\nTukey\r\n"));
        QCOMPARE(w.fileName(), plain.toStdString());
    }

    void toolbarBoldWithoutSelectionTakesTheWholeText() {
        ScriptedInteraction ui;
        TFormNotaRich w(ui);
        w.document().append("abc\r\ndef");
        w.BtNegrito->trigger();
        QVERIFY(w.boldToggle());
        QCOMPARE(describe(*w.editor()->document()),
                 QStringLiteral("{L}[Courier New/10/b]abc\n{L}[Courier New/10/b]def\n"));
        QVERIFY(w.Editor->currentCharFormat().font().bold()); // and what is typed next
        w.BtNegrito->trigger();
        QVERIFY(!w.boldToggle());
        QCOMPARE(describe(*w.editor()->document()),
                 QStringLiteral("{L}[Courier New/10]abc\n{L}[Courier New/10]def\n"));

        select(w.Editor, 1, 2);
        w.BtNegrito->trigger();
        QCOMPARE(describe(*w.editor()->document()),
                 QStringLiteral(
                     "{L}[Courier New/10]a[Courier New/10/b]b[Courier New/10]c\n{L}[Courier New/10]def\n"));
    }

    void bulletsSwapTheCaption() {
        ScriptedInteraction ui;
        TFormNotaRich w(ui);
        w.document().append("um\r\ndois");
        placeCursor(w.editor(), 4);
        w.InserirMarcas1->trigger();
        QVERIFY(w.Editor->document()->lastBlock().textList() != nullptr);
        QVERIFY(w.Editor->document()->firstBlock().textList() == nullptr);
        QCOMPARE(w.InserirMarcas1->text(), QStringLiteral("&Retirar marcas"));
        placeCursor(w.Editor, 0);
        QCOMPARE(w.InserirMarcas1->text(), QStringLiteral("&Inserir marcas"));
        placeCursor(w.Editor, 4);
        w.InserirMarcas1->trigger();
        QVERIFY(w.Editor->document()->lastBlock().textList() == nullptr);
        QCOMPARE(w.Editor->document()->lastBlock().blockFormat().indent(), 0);
        QCOMPARE(w.InserirMarcas1->text(), QStringLiteral("&Inserir marcas"));
    }

    void menuChecksFollowTheSelection() {
        ScriptedInteraction ui;
        TFormNotaRich w(ui);
        w.document().append("simples\r\nformatado");
        select(w.editor(), 8, 17);
        w.TimesNewRoman1->trigger();
        w.Media1->trigger();
        w.Negrito1->trigger();
        w.Centralizado1->trigger();

        placeCursor(w.Editor, 2);
        QVERIFY(w.CourierNew1->isChecked());
        QVERIFY(w.Pequena1->isChecked()); // the default 10 points
        QVERIFY(!w.Negrito1->isChecked());
        QVERIFY(w.AlinhadoEsquerda1->isChecked());

        placeCursor(w.Editor, 12);
        QVERIFY(w.TimesNewRoman1->isChecked());
        QVERIFY(!w.CourierNew1->isChecked());
        QVERIFY(w.Media1->isChecked());
        QVERIFY(w.Negrito1->isChecked());
        QVERIFY(!w.Italico1->isChecked());
        QVERIFY(w.Centralizado1->isChecked());

        // A size outside the menu leaves all three unchecked.
        w.document().setFontSize(8);
        w.document().append("");
        placeCursor(w.editor(), 2);
        QVERIFY(!w.Pequena1->isChecked() && !w.Media1->isChecked() && !w.Grande1->isChecked());
    }

    void novoEmptiesUnlessCancelled() {
        ScriptedInteraction ui;
        ui.setAnswer(kUnnamedQuestion, Answer::Cancel);
        TFormNotaRich w(ui);
        w.document().append("texto");
        w.Novo1->trigger();
        QCOMPARE(w.document().text(), std::string("texto"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Relatórios em RTF"));

        ui.setAnswer(kUnnamedQuestion, Answer::No);
        w.Novo1->trigger();
        QCOMPARE(w.document().text(), std::string());
        QVERIFY(w.editor()->document()->isEmpty());
        QVERIFY(!w.modified());
        QCOMPARE(w.windowTitle(), QStringLiteral("NotaRich - [Sem Título]"));
    }

    void readOnlyBackgroundAndAbout() {
        ScriptedInteraction ui;
        TFormNotaRich w(ui);
        w.SomenteLeitura1->trigger();
        QVERIFY(w.Editor->isReadOnly());
        QVERIFY(w.SomenteLeitura1->isChecked());
        w.SomenteLeitura1->trigger();
        QVERIFY(!w.Editor->isReadOnly());
        QVERIFY(!w.SomenteLeitura1->isChecked());

        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            dialog->setCurrentColor(QColor(255, 255, 200));
            dialog->accept();
        });
        w.CorDeFundo1->trigger();
        QCOMPARE(w.Editor->palette().color(QPalette::Base), QColor(255, 255, 200));

        w.SobreRelatorio1->trigger();
        QCOMPARE(ui.log().back(), std::string("info: Relatório de saída em Rich Text"));
    }

    void printsToPdfWithTheFileNameAsTitle() {
        QTemporaryDir dir;
        ScriptedInteraction ui;
        ui.queueText(dir.filePath("r.rtf").toStdString());
        TFormNotaRich w(ui);
        w.document().append("Quadro da análise de variância\r\n");
        w.SalvarComo1->trigger();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("r.pdf"));
        w.printDocument(printer);
        QCOMPARE(printer.docName(), dir.filePath("r.rtf"));
        QVERIFY(readFile(dir.filePath("r.pdf")).starts_with("%PDF"));
    }

    void showModalReturnsWhenClosed() {
        ScriptedInteraction ui;
        TFormNotaRich w(ui);
        w.document().append("não salvo");
        QTimer::singleShot(0, &w, [&w] {
            QVERIFY(w.isVisible());
            w.closeWithoutAsking();
        });
        w.showModal();
        QVERIFY(!w.isVisible());
        QVERIFY(ui.log().empty()); // the program's end does not ask
        QCOMPARE(w.windowModality(), Qt::NonModal);
    }
};

QTEST_MAIN(TFormNotaRichTest)
#include "TFormNotaRichTest.moc"
