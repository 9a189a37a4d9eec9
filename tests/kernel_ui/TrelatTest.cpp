// The report editor: its questions on every path that would lose changes, the ruler against the
// paragraph's indents, the language switch, and rich text saved and opened again.
#include "UiTests.h"

#include "core/ScriptedInteraction.h"
#include "shell/ui/Trelat.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>

using namespace kolpex;

namespace {

// Every text the window shows: menus, items, hints, tool tips, caption and status.
QStringList visibleTexts(const Trelat& w) {
    QStringList texts;
    for (QAction* a : w.findChildren<QAction*>())
        if (!a->objectName().isEmpty())
            texts << a->text() << a->statusTip() << a->toolTip();
    for (QMenu* m : w.findChildren<QMenu*>())
        texts << m->title();
    texts << w.windowTitle() << w.StatusLine->text() << w.FontName->statusTip() << w.FontSize->toolTip();
    texts.removeAll(QString());
    return texts;
}

class TrelatTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveOnANewDocumentAsksForAName() {
        ScriptedInteraction ui;
        Trelat w(ui);
        QTemporaryDir dir;
        int asked = 0;
        w.setSaveDialog([&](const QString&, const QString&) {
            ++asked;
            return std::optional<QString>(dir.filePath(QStringLiteral("novo.rtf")));
        });
        QCOMPARE(w.windowTitle(), QStringLiteral("Untitled - ") + applicationTitle());
        w.Editor->insertPlainText(QStringLiteral("texto"));
        w.FileSave();
        QCOMPARE(asked, 1);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("novo.rtf"))));
        QVERIFY(!w.modified());
        QCOMPARE(w.windowTitle(), QStringLiteral("novo.rtf - ") + applicationTitle());
        // Now named: a second save writes without asking.
        w.Editor->insertPlainText(QStringLiteral(" 2"));
        w.FileSave();
        QCOMPARE(asked, 1);
    }

    void overwriteIsAskedAndOnlyYesWrites() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("antigo.txt"));
        for (const Answer answer : {Answer::No, Answer::Cancel, Answer::Yes}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("antigo");
            f.close();
            ScriptedInteraction ui;
            const std::string question = "OK to overwrite " + path.toStdString();
            ui.setAnswer(question, answer);
            Trelat w(ui);
            w.setSaveDialog([&](const QString&, const QString&) { return std::optional<QString>(path); });
            w.Editor->insertPlainText(QStringLiteral("novo"));
            w.FileSaveAs();
            QCOMPARE(ui.log().size(), std::size_t{1});
            QCOMPARE(QString::fromStdString(ui.log()[0]),
                     QString::fromStdString("question: " + question + " -> ") +
                         QString::fromLatin1(ScriptedInteraction::answerName(answer)));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), answer == Answer::Yes ? QByteArray("novo") : QByteArray("antigo"));
            QCOMPARE(w.modified(), answer != Answer::Yes);
            w.Editor->document()->setModified(false);
        }
    }

    void everyPathThatLosesChangesAsksToSave() {
        QTemporaryDir dir;
        const QString other = dir.filePath(QStringLiteral("outro.txt"));
        QFile f(other);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("outro texto");
        f.close();
        const std::string question = "Save changes to Untitled?";
        struct Path {
            const char* name;
            std::function<void(Trelat&)> act;
            std::function<bool(Trelat&)> wentOn;
        };
        const Path paths[] = {
            {"new", [](Trelat& w) { w.FileNew(); },
             [](Trelat& w) { return w.Editor->toPlainText().isEmpty(); }},
            {"open", [](Trelat& w) { w.FileOpen(); },
             [](Trelat& w) { return w.Editor->toPlainText() == QStringLiteral("outro texto"); }},
            {"drop", [&](Trelat& w) { w.dropFiles({other}); },
             [](Trelat& w) { return w.Editor->toPlainText() == QStringLiteral("outro texto"); }},
            {"close", [](Trelat& w) { w.close(); }, [](Trelat& w) { return !w.isVisible(); }},
        };
        for (const Path& path : paths)
            for (const Answer answer : {Answer::Cancel, Answer::No}) {
                ScriptedInteraction ui;
                ui.setAnswer(question, answer);
                Trelat w(ui);
                w.setOpenDialog([&](const QString&, const QString&) {
                    return std::optional<Trelat::OpenChoice>(Trelat::OpenChoice{other, false});
                });
                w.show();
                w.Editor->insertPlainText(QStringLiteral("alterado"));
                path.act(w);
                QVERIFY2(!ui.log().empty() && ui.log()[0] == "question: " + question + " -> " +
                                                                 ScriptedInteraction::answerName(answer),
                         path.name);
                QVERIFY2(path.wentOn(w) == (answer == Answer::No), path.name);
                w.Editor->document()->setModified(false);
            }
    }

    void openWithTheReadOnlyBoxLocksTheEditor() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("linha 1\r\nlinha 2\r\n");
        f.close();
        ScriptedInteraction ui;
        Trelat w(ui);
        w.setOpenDialog([&](const QString& filter, const QString&) {
            EXPECT_FILTER(filter);
            return std::optional<Trelat::OpenChoice>(Trelat::OpenChoice{path, true});
        });
        w.FileOpen();
        QVERIFY(w.Editor->isReadOnly());
        QCOMPARE(w.Editor->toPlainText(), QStringLiteral("linha 1\nlinha 2\n"));
        QVERIFY(!w.modified());
    }

    void rulerMarkersRoundTripThroughTheIndents() {
        // Indents in points, markers in pixels at 4/3 a point, cut toward zero: 30 pt first, 15 pt left.
        QCOMPARE(ruler::firstMarker(30), 42);
        QCOMPARE(ruler::leftMarker(15, 30), 62);
        QCOMPARE(ruler::firstIndentAt(42, ruler::kDragOffset), 30);
        QCOMPARE(ruler::leftIndentAt(62, ruler::kDragOffset, 30), 15);
        QCOMPARE(ruler::rightMarker(500, 0), 486);
        QCOMPARE(ruler::rightIndentAt(500, 486, ruler::kDragOffset), 0);
        // 7 pt: 7 * 4 = 28, / 3 = 9 (cut), + 2 = 11; back: (11 + 4 - 6) * 3 / 4 = 6 (cut).
        QCOMPARE(ruler::firstMarker(7), 11);
        QCOMPARE(ruler::firstIndentAt(11, ruler::kDragOffset), 6);

        ScriptedInteraction ui;
        Trelat w(ui);
        w.resize(700, 400);
        w.show();
        w.Editor->setPlainText(QStringLiteral("um parágrafo"));
        w.Ruler->dragMarker(TrelatRuler::Marker::First, 42);
        w.Ruler->dragMarker(TrelatRuler::Marker::Left, 62);
        const int right = ruler::rightMarker(w.Ruler->width(), 24);
        w.Ruler->dragMarker(TrelatRuler::Marker::Right, right);
        QCOMPARE(w.paragraphIndents(), (ParagraphIndents{30, 15, 24}));
        // Moving the caret away and back shows the paragraph's indents on the ruler again.
        w.Editor->moveCursor(QTextCursor::End);
        w.SelectionChange();
        QCOMPARE(w.Ruler->markerPosition(TrelatRuler::Marker::First), 42);
        QCOMPARE(w.Ruler->markerPosition(TrelatRuler::Marker::Left), 62);
        QCOMPARE(w.Ruler->markerPosition(TrelatRuler::Marker::Right), right);
    }

    void languageSwitchChangesEveryTextAndBack() {
        ScriptedInteraction ui;
        Trelat w(ui);
        w.SetLanguage(Trelat::English);
        w.Editor->setCurrentFont(QFont(QStringLiteral("Courier New"), 13));
        const QStringList english = visibleTexts(w);
        QVERIFY(english.contains(QStringLiteral("&Open...")));
        QVERIFY(english.contains(QStringLiteral("Untitled - ") + applicationTitle()));
        for (const auto language : {Trelat::French, Trelat::German}) {
            w.SetLanguage(language);
            const QStringList translated = visibleTexts(w);
            QCOMPARE(translated.size(), english.size());
            // "Standard" and "%1 %"-like texts may coincide; every other text changes.
            int same = 0;
            for (int i = 0; i < english.size(); ++i)
                if (translated[i] == english[i])
                    ++same;
            QVERIFY2(same <= 1, qPrintable(QStringLiteral("%1 texts unchanged").arg(same)));
            QCOMPARE(w.Editor->currentFont().pointSize(), 13);
            QCOMPARE(w.Editor->currentFont().family(), QStringLiteral("Courier New"));
        }
        w.SetLanguage(Trelat::French);
        QVERIFY(visibleTexts(w).contains(QStringLiteral("&Ouvrir...")));
        QVERIFY(w.LanguageFrenchItem->isChecked());
        w.SetLanguage(Trelat::English);
        QCOMPARE(visibleTexts(w), english);
    }

    void richTextRoundTripKeepsFormatsAlignmentAndIndents() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.rtf"));
        ScriptedInteraction ui;
        Trelat w(ui);
        w.Editor->setPlainText(QStringLiteral("primeiro\nsegundo"));
        QTextCursor c(w.Editor->document());
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setFontItalic(true);
        bold.setFontFamilies({QStringLiteral("Arial")});
        bold.setFontPointSize(14);
        c.mergeCharFormat(bold);
        w.Editor->setTextCursor(c);
        w.setParagraphIndents({30, 15, 24});
        c.movePosition(QTextCursor::NextBlock);
        w.Editor->setTextCursor(c);
        w.Editor->setAlignment(Qt::AlignHCenter);
        QVERIFY(w.writeFile(path));

        Trelat back(ui);
        QVERIFY(back.loadFile(path));
        QCOMPARE(back.Editor->toPlainText(), QStringLiteral("primeiro\nsegundo"));
        QTextCursor b(back.Editor->document());
        b.movePosition(QTextCursor::Right);
        QVERIFY(b.charFormat().font().bold());
        QVERIFY(b.charFormat().font().italic());
        QCOMPARE(b.charFormat().font().family(), QStringLiteral("Arial"));
        QCOMPARE(b.charFormat().font().pointSize(), 14);
        back.Editor->setTextCursor(b);
        QCOMPARE(back.paragraphIndents(), (ParagraphIndents{30, 15, 24}));
        QVERIFY(back.Editor->document()->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHCenter);
    }

    // Rich text is read into a document of its own that then takes the editor's place: the status
    // bar, Undo and the editor's font must follow it, also when a second file replaces the first.
    void openedRichTextKeepsStatusUndoAndFont() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.rtf"));
        ScriptedInteraction ui;
        Trelat w(ui);
        w.Editor->setPlainText(QStringLiteral("um"));
        QVERIFY(w.writeFile(path));
        for (int open = 0; open < 2; ++open) {
            QVERIFY(w.loadFile(path));
            QCOMPARE(w.Editor->toPlainText(), QStringLiteral("um"));
            QVERIFY(!w.modified());
            QCOMPARE(w.StatusModified->text(), QString());
            QVERIFY(!w.EditUndoItem->isEnabled());
            QCOMPARE(w.Editor->document()->defaultFont().family(), QStringLiteral("Courier New"));
            w.Editor->moveCursor(QTextCursor::End);
            w.Editor->insertPlainText(QStringLiteral("x"));
            QCOMPARE(w.StatusModified->text(), QStringLiteral("Modified"));
            QVERIFY(w.EditUndoItem->isEnabled());
            w.EditUndo();
            QCOMPARE(w.Editor->toPlainText(), QStringLiteral("um"));
            QVERIFY(!w.modified());
        }
    }

    void statusBarShowsLineColumnAndModified() {
        ScriptedInteraction ui;
        Trelat w(ui);
        w.Editor->insertPlainText(QStringLiteral("ab\ncde"));
        QTextCursor c(w.Editor->document()->findBlockByNumber(1));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
        w.Editor->setTextCursor(c);
        QCOMPARE(w.StatusLine->text(), QStringLiteral("Line:   2   Col:   3"));
        QCOMPARE(w.StatusModified->text(), QStringLiteral("Modified"));
        w.Editor->document()->setModified(false);
        QCOMPARE(w.StatusModified->text(), QString());
    }

private:
    static void EXPECT_FILTER(const QString& filter) {
        QCOMPARE(filter, QStringLiteral("Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT"));
    }
};

} // namespace

QObject* makeTrelatTest() {
    return new TrelatTest;
}

#include "TrelatTest.moc"
