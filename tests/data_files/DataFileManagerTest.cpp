// The data-file manager driven as a person would: menus, prompts answered by a scripted person, values
// typed into the grid, the column dialogs clicked. The table file is checked at the end.
#include "ScriptedSequence.h"
#include "TableFixtures.h"
#include "data/CurrentTable.h"
#include "data/StructureCommands.h"
#include "data/ui/DataGrid.h"
#include "data/ui/DataTableModel.h"
#include "data/ui/TForm_campos.h"
#include "data/ui/TForm_nomes.h"
#include "data/ui/TGraphForm.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <clocale>
#include <filesystem>
#include <string>

using namespace kolpex;
using namespace kolpex::test;

namespace {

QStringList visibleItems(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        if (a->isVisible())
            out << a->text();
    return out;
}

QMenu* menuNamed(QMenuBar* bar, const QString& caption) {
    for (QAction* a : bar->actions())
        if (a->text() == caption)
            return a->menu();
    return nullptr;
}

// Types the text into the cell (an empty text empties it) and leaves it with Return, as a person
// would. In edit mode the editor opens as the cell becomes current.
void typeCell(DataGrid* grid, int row, int col, const QString& text) {
    const QModelIndex at = grid->model()->index(row, col);
    QVERIFY2(at.isValid(), "no such cell");
    grid->setCurrentIndex(at);
    if (!grid->isEditingCell())
        grid->edit(at);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    QVERIFY2(editor, "no cell editor");
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

QString cellText(TGraphForm& form, int row, int col) {
    return form.model()->data(form.model()->index(row, col), Qt::DisplayRole).toString();
}

bool logged(const ScriptedInteraction& ui, const std::string& line) {
    return std::find(ui.log().begin(), ui.log().end(), line) != ui.log().end();
}

} // namespace

class DataFileManagerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void captionsAndMenus() {
        CurrentTable current;
        ScriptedSequence ui;
        TGraphForm form(current, ui);
        QCOMPARE(form.windowTitle(), QStringLiteral("Arquivos"));
        QStringList top;
        for (QAction* a : form.MainMenu1->actions())
            top << a->text();
        QCOMPARE(top, (QStringList{"&Arquivo", "&Importar", "&Exportar", "&Registros", "&Campos"}));
        QCOMPARE(visibleItems(menuNamed(form.MainMenu1, "&Arquivo")),
                 (QStringList{"&Abrir", "&Criar", "&Fechar", "&Deletar", "&Sair"}));
        QCOMPARE(visibleItems(menuNamed(form.MainMenu1, "&Registros")),
                 (QStringList{"&Deletar", "&Inserir registro"}));
        QCOMPARE(visibleItems(menuNamed(form.MainMenu1, "&Campos")),
                 (QStringList{"&Acrescentar", "&Deletar", "&Renomear"}));
        QCOMPARE(form.gridMode(), TGraphForm::GridMode::Browsing);

        // With no table open, "&Registros" does nothing and "&Renomear" says so.
        form.Deletar2Click();
        QCOMPARE(visibleItems(menuNamed(form.MainMenu1, "&Registros")),
                 (QStringList{"&Deletar", "&Inserir registro"}));
        form.Renomear1Click();
        QVERIFY(logged(ui, std::string("warning: ") + kTableNotActive));
    }

    void createEditChangeColumnsAndDeleteRecords() {
        std::filesystem::remove("manager.db");
        CurrentTable current;
        ScriptedSequence ui;
        TGraphForm form(current, ui);
        form.show();

        // Three columns: "Trat" text, "Peso(kg)" refused then "Peso", the third name cancelled: Var3.
        ui.texts = {"manager.db", "3", "Trat", "Peso(kg)", "Peso", std::nullopt};
        ui.answers = {Answer::No, Answer::Yes, Answer::Yes};
        form.Criar1Click();
        QCOMPARE(form.gridMode(), TGraphForm::GridMode::Edit);
        QVERIFY(logged(ui, "warning: " + ScriptedInteraction::oneLine(kForbiddenCharacters)));
        QCOMPARE(form.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Var3"));

        // Five records typed into the grid; each value is posted as the cell is left.
        const QStringList trat = {"A", "B", "C", "D", "E"};
        for (int r = 0; r < 5; ++r) {
            typeCell(form.grid(), r, 0, trat[r]);
            typeCell(form.grid(), r, 1, QString::number(r + 1) + ".5");
            typeCell(form.grid(), r, 2, QString::number(10 * (r + 1)));
        }
        QCOMPARE(current.table()->rowCount(), 5);

        // Not a number in a numeric column: refused with a message, the old value kept.
        ui.clearLog();
        typeCell(form.grid(), 0, 1, "1,5x");
        QTRY_VERIFY(!ui.log().empty());
        QVERIFY(ui.log().front().find("\"1,5x\" não é um número") != std::string::npos);
        QCOMPARE(cellText(form, 0, 1), QStringLiteral("1.5"));

        // Two new columns: 5 records stay, the new cells null.
        ui.texts = {"2", "Altura", std::nullopt};
        ui.answers = {Answer::Yes, Answer::No};
        form.Acrescentar1Click();
        QCOMPARE(form.model()->columnCount(), 5);
        QCOMPARE(current.table()->rowCount(), 5);
        QCOMPARE(cellText(form, 4, 3), QString());

        // Delete "Var3" in the column dialog.
        QTimer::singleShot(0, [&] {
            TForm_campos* d = form.deleteFieldDialog();
            d->ListBox1->setCurrentRow(2);
            d->Bt_ok->click();
        });
        form.Deletar3Click();
        QCOMPARE(form.model()->columnCount(), 4);

        // Rename "Peso" to "Peso(kg)": accepted by renaming.
        QTimer::singleShot(0, [&] {
            TForm_nomes* d = form.renameDialog();
            d->ListBox1->setCurrentRow(1);
            d->Edit1->setText("Peso(kg)");
            d->Bt_trocar->click();
            QCOMPARE(d->ListBox1->currentRow(), 2); // the next column is selected
            d->Bt_efetivar->click();
        });
        form.Renomear1Click();
        QCOMPARE(form.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Peso(kg)"));

        // Delete mode: the menu swaps its items; records 2 and 4 go with Ctrl+Del after confirmation.
        form.Deletar2Click();
        QCOMPARE(visibleItems(menuNamed(form.MainMenu1, "&Registros")),
                 (QStringList{"D&esativar", "&Inserir registro"}));
        QCOMPARE(form.gridMode(), TGraphForm::GridMode::Delete);
        auto* sel = form.grid()->selectionModel();
        sel->clearSelection();
        sel->select(form.model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        sel->select(form.model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ui.answers = {Answer::Yes};
        QTest::keyClick(form.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(logged(ui, "question: Deletar os 2 registros selecionados? -> yes"));
        form.Desativar1Click();
        QVERIFY(logged(ui, "info: Você está novamente no modo de edição!"));
        QCOMPARE(visibleItems(menuNamed(form.MainMenu1, "&Registros")),
                 (QStringList{"&Deletar", "&Inserir registro"}));
        QCOMPARE(form.gridMode(), TGraphForm::GridMode::EditAfterDelete);
        form.Sair1Click();

        // The file holds exactly the expected rows: records 1, 3 and 5, columns Trat, Peso(kg), Var3
        // gone, Altura and Var2 null.
        current.close();
        const auto t = DataTable::open("manager.db");
        QCOMPARE(columnNames(*t), (std::vector<std::string>{"Trat", "Peso(kg)", "Altura", "Var2"}));
        const Rows expected = {
            {std::string("A"), 1.5, N, N}, {std::string("C"), 3.5, N, N}, {std::string("E"), 5.5, N, N}};
        QVERIFY(allRows(*t) == expected);
    }

    void copyPasteAndUndo() {
        makeTable("clip.db", {{"X", ColumnType::Numeric, 30}, {"Y", ColumnType::Numeric, 30}},
                  {{1.0, 2.0}, {3.0, 4.0}});
        CurrentTable current;
        ScriptedSequence ui;
        TGraphForm form(current, ui);
        form.show();
        ui.texts = {"clip.db"};
        form.Abrir1Click();
        DataGrid* grid = form.grid();

        // Copy the whole 2 x 2 block, paste it on the second record: one row overwritten, one appended.
        grid->selectionModel()->select(QItemSelection(form.model()->index(0, 0), form.model()->index(1, 1)),
                                       QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\t2\r\n3\t4\r\n"));
        grid->setCurrentIndex(form.model()->index(1, 0));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(allRows(*current.table()) == (Rows{{1.0, 2.0}, {1.0, 2.0}, {3.0, 4.0}}));

        // A block from a spreadsheet in Portuguese: decimal commas read as decimals.
        QApplication::clipboard()->setText("0,435\t7\n");
        grid->setCurrentIndex(form.model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(allRows(*current.table()) == (Rows{{0.435, 7.0}, {1.0, 2.0}, {3.0, 4.0}}));

        // Ctrl+Z undoes the last paste, then the one before.
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(allRows(*current.table()) == (Rows{{1.0, 2.0}, {1.0, 2.0}, {3.0, 4.0}}));
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(allRows(*current.table()) == (Rows{{1.0, 2.0}, {3.0, 4.0}}));

        // A block that does not fit is refused whole.
        QApplication::clipboard()->setText("5\tseis\n");
        grid->setCurrentIndex(form.model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!ui.log().empty() && ui.log().back().find("\"seis\" não é um número") != std::string::npos);
        QVERIFY(allRows(*current.table()) == (Rows{{1.0, 2.0}, {3.0, 4.0}}));

        // In edit mode Ctrl+Del deletes the current record after confirmation.
        ui.answers = {Answer::No};
        grid->setCurrentIndex(form.model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(current.table()->rowCount(), 2);
        QVERIFY(logged(ui, "question: Deletar o registro selecionado? -> no"));
    }

    // A typed number takes a decimal comma as well as a point; a text whose marks could be read as
    // thousands is refused and the cell keeps its value. Each expected value is the double nearest
    // to the decimal as written.
    void numbersTypedWithEitherSeparator() {
        makeTable("separadores.db", {{"X", ColumnType::Numeric, 30}}, {{7.0}});
        CurrentTable current;
        ScriptedSequence ui;
        TGraphForm form(current, ui);
        form.show();
        ui.texts = {"separadores.db"};
        form.Abrir1Click();
        const struct {
            const char* typed;
            Cell stored; // 7 when refused
        } cases[] = {
            {"105,9", 105.9},   {"105.9", 105.9},  {" -0,5 ", -0.5},
            {"1,5e-3", 0.0015}, {"1.234,5", 7.0},  {"1,234.5", 7.0},
            {"1,,5", 7.0},      {"105,9 kg", 7.0}, {"", N},
        };
        for (const auto& c : cases) {
            current.table()->setCell(0, 0, 7.0);
            form.model()->reload();
            ui.clearLog();
            typeCell(form.grid(), 0, 0, QString::fromUtf8(c.typed));
            QVERIFY2(current.table()->cell(0, 0) == c.stored, c.typed);
            const bool refused = c.stored == Cell(7.0);
            QCoreApplication::processEvents();
            QTRY_COMPARE(ui.log().size(), refused ? std::size_t(1) : std::size_t(0));
            if (refused)
                QCOMPARE(ui.log().front(), "warning: \"" + std::string(c.typed) +
                                               "\" não é um número. O campo \"X\" é numérico: digite um "
                                               "número com vírgula (,) ou ponto (.) separando as casas "
                                               "decimais, ou deixe-o vazio.");
        }
    }

    // Under a decimal-comma locale the cell and its editor show "81,5", and posting what they show
    // keeps the value.
    void whatTheGridShowsReadsBack() {
        const std::string was = std::setlocale(LC_NUMERIC, nullptr);
        if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"))
            QSKIP("the pt_BR.UTF-8 locale is not generated on this machine");
        struct Restore {
            std::string locale;
            ~Restore() { std::setlocale(LC_NUMERIC, locale.c_str()); }
        } restore{was};
        makeTable("virgula.db", {{"X", ColumnType::Numeric, 30}}, {{81.5}, {0.1}});
        CurrentTable current;
        ScriptedSequence ui;
        TGraphForm form(current, ui);
        form.show();
        ui.texts = {"virgula.db"};
        form.Abrir1Click();
        for (int row = 0; row < 2; ++row) {
            const QModelIndex at = form.model()->index(row, 0);
            const QString shown = cellText(form, row, 0);
            QCOMPARE(form.model()->data(at, Qt::EditRole).toString(), shown);
            typeCell(form.grid(), row, 0, shown);
        }
        QCOMPARE(cellText(form, 0, 0), QStringLiteral("81,5"));
        QVERIFY(allRows(*current.table()) == (Rows{{81.5}, {0.1}}));
        QCoreApplication::processEvents();
        QVERIFY(ui.log().empty());
    }

    // A text longer than its column is typed whole; the cell keeps the first 30 characters and the
    // person is told which record and field, and what was typed. A text that fits says nothing.
    void aLongTypedTextIsCutWithAWord() {
        makeTable("longo.db", {{"TRAT", ColumnType::Text, 30}}, {{std::string("a")}, {std::string("b")}});
        CurrentTable current;
        ScriptedSequence ui;
        TGraphForm form(current, ui);
        form.show();
        ui.texts = {"longo.db"};
        form.Abrir1Click();
        const QString typed = QStringLiteral("Adubacao nitrogenada em cobertura, dose 2");
        QCOMPARE(typed.size(), 41);
        ui.clearLog();
        typeCell(form.grid(), 1, 0, typed);
        QCOMPARE(current.table()->cell(1, 0), Cell(typed.left(30).toStdString()));
        QTRY_COMPARE(ui.log().size(), std::size_t(1));
        const std::string said = ui.log().front();
        QVERIFY2(
            said.find("warning: O campo \"TRAT\" guarda no máximo 30 caracteres: no registro 2 ficou \"" +
                      typed.left(30).toStdString() + "\"") == 0,
            said.c_str());
        QVERIFY2(said.find("de 41 caracteres, era \"" + typed.toStdString() + "\"") != std::string::npos,
                 said.c_str());
        ui.clearLog();
        typeCell(form.grid(), 0, 0, typed.left(30));
        QCoreApplication::processEvents();
        QVERIFY(ui.log().empty());
    }

    // Opening a table edits no cell; the title names the table; Ctrl+Ins puts an empty record at the
    // cursor; Ctrl+Del deletes every selected record, or the selected columns, after a question.
    void insertAndDeleteTheSelection() {
        makeTable(
            "grade.db",
            {{"A", ColumnType::Numeric, 30}, {"B", ColumnType::Numeric, 30}, {"C", ColumnType::Numeric, 30}},
            {{1.0, 10.0, 100.0}, {2.0, 20.0, 200.0}, {3.0, 30.0, 300.0}, {4.0, 40.0, 400.0}});
        CurrentTable current;
        ScriptedSequence ui;
        TGraphForm form(current, ui);
        // Shown first while browsing (a whole row selected, as after an import), then opened to edit.
        current.open("grade.db");
        form.show();
        QCOMPARE(form.grid()->selectionModel()->selectedIndexes().size(), 3);
        ui.texts = {"grade.db"};
        form.Abrir1Click();
        DataGrid* grid = form.grid();
        QCOMPARE(form.windowTitle(), QStringLiteral("Arquivos - grade.db"));
        QVERIFY(!grid->isEditingCell());
        QCOMPARE(grid->currentIndex(), form.model()->index(0, 0));
        QCOMPARE(grid->selectionModel()->selectedIndexes(), QModelIndexList{form.model()->index(0, 0)});

        grid->setCurrentIndex(form.model()->index(1, 1));
        QVERIFY(!grid->isEditingCell());
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
        QVERIFY(
            allRows(*current.table()) ==
            (Rows{
                {1.0, 10.0, 100.0}, {N, N, N}, {2.0, 20.0, 200.0}, {3.0, 30.0, 300.0}, {4.0, 40.0, 400.0}}));
        typeCell(grid, 1, 0, "1.5");
        QCOMPARE(current.table()->cell(1, 0), Cell(1.5));

        // Records 3 and 4 selected (cells of them): both go after "yes"; "no" keeps them.
        const auto selectRows = [&](int top, int bottom) {
            grid->setCurrentIndex(form.model()->index(top, 0));
            grid->selectionModel()->select(
                QItemSelection(form.model()->index(top, 0), form.model()->index(bottom, 1)),
                QItemSelectionModel::ClearAndSelect);
        };
        selectRows(2, 3);
        ui.answers = {Answer::No};
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(logged(ui, "question: Deletar os 2 registros selecionados? -> no"));
        QCOMPARE(current.table()->rowCount(), 5);
        selectRows(2, 3);
        ui.answers = {Answer::Yes};
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(allRows(*current.table()) == (Rows{{1.0, 10.0, 100.0}, {1.5, N, N}, {4.0, 40.0, 400.0}}));

        // Column B selected by a click on its title: the column goes, every record stays.
        ui.clearLog();
        {
            QHeaderView* header = grid->horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        }
        ui.answers = {Answer::Yes};
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(logged(ui, "question: Deletar o campo \"B\" e todos os seus valores? -> yes"));
        QCOMPARE(columnNames(*current.table()), (std::vector<std::string>{"A", "C"}));
        QVERIFY(allRows(*current.table()) == (Rows{{1.0, 100.0}, {1.5, N}, {4.0, 400.0}}));

        // Every column selected: refused, the table untouched.
        ui.clearLog();
        grid->selectAll();
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(!ui.log().empty() &&
                ui.log().back().find("precisa de pelo menos um campo") != std::string::npos);
        QCOMPARE(columnNames(*current.table()), (std::vector<std::string>{"A", "C"}));
        QCOMPARE(current.table()->rowCount(), 3);

        form.Fechar1Click();
        QCOMPARE(form.windowTitle(), QStringLiteral("Arquivos"));
    }

    void aMillionRowsOpenAtOnce() {
        // The model reads only the pages the grid shows: opening is independent of the table's length.
        const std::string path = "milhao.db";
        if (!std::filesystem::exists(path)) {
            auto t =
                DataTable::create(path, {{"A", ColumnType::Numeric, 30}, {"B", ColumnType::Numeric, 30}});
            DataTable::Batch batch(*t);
            std::vector<Cell> row(2);
            for (int i = 0; i < 1000000; ++i) {
                row[0] = double(i);
                row[1] = double(i) / 2;
                t->appendRow(row);
            }
            batch.commit();
        }
        CurrentTable current;
        ScriptedSequence ui;
        TGraphForm form(current, ui);
        current.open(path);
        QElapsedTimer timer;
        timer.start();
        form.show();
        QCoreApplication::processEvents();
        const qint64 ms = timer.elapsed();
        qInfo("opened and painted a 1e6-row table in %lld ms", ms);
        QCOMPARE(form.model()->rowCount(), 1000000);
        QCOMPARE(cellText(form, 999999, 0), QStringLiteral("999999"));
    }
};

QTEST_MAIN(DataFileManagerTest)
#include "DataFileManagerTest.moc"
