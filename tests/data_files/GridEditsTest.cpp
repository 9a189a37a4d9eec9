// Typed cells, pasted blocks and their undo on a real table file.
#include "data/GridEdits.h"
#include "TableFixtures.h"

#include <gtest/gtest.h>

using namespace kolpex;
using namespace kolpex::test;

namespace {
// The tests address these columns by position: 0 is "Trat", limited to 5 characters, and 1 is
// "Peso", the numeric one.
const std::vector<ColumnDef> kDefs = {{"Trat", ColumnType::Text, 5}, {"Peso", ColumnType::Numeric, 30}};
}

TEST(GridEdits, TypedValues) {
    const ColumnDef& text = kDefs[0];
    const ColumnDef& number = kDefs[1];
    struct Case {
        const ColumnDef* column;
        std::string typed;
        // nullopt means the entry is refused, while Cell{N} means it is accepted as a null cell,
        // which is what empty text gives in both column types.
        std::optional<Cell> value;
    } cases[] = {
        {&number, "0.435", Cell{0.435}},
        {&number, " -2e3 ", Cell{-2000.0}},
        {&number, "", Cell{N}},
        {&number, "0,435", std::nullopt},
        {&number, "abc", std::nullopt},
        {&number, "1.2.3", std::nullopt},
        {&text, "A1", Cell{std::string("A1")}},
        {&text, "", Cell{N}},
        {&text, "longo", Cell{std::string("longo")}},
        {&text, "longo!", std::nullopt}, // 6 characters in a column of width 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string message;
        const auto v = typedCellValue(*c.column, c.typed, message);
        EXPECT_EQ(v, c.value);
        // A message is left exactly when there is no value, so a caller can show it as the reason
        // for the refusal.
        EXPECT_EQ(message.empty(), v.has_value());
    }
    std::string message;
    // Typing is stricter than pasting: "0,435" is refused here, though a pasted "0,5" is read as
    // 0.5 in the next test. The message must name the column and ask for a point.
    typedCellValue(number, "0,435", message);
    EXPECT_NE(message.find("ponto (.)"), std::string::npos) << message;
    EXPECT_NE(message.find("\"Peso\""), std::string::npos) << message;
}

TEST(GridEdits, PasteAppendsRowsInOneTransactionAndUndoes) {
    makeTable("grade.db", kDefs, {{std::string("a"), 1.0}, {std::string("b"), 2.0}});
    auto t = DataTable::open("grade.db");
    // Two rows copied from a spreadsheet in Portuguese, pasted on the last row: one row overwritten,
    // one appended; "0,5" is 0.5.
    const auto block = splitTabBlock("x\t0,5\r\ny\t\r\n");
    // The final CR LF ends the second row and does not open a third, empty one.
    ASSERT_EQ(block.size(), 2u);
    std::string message;
    const auto cells = pastedCells(*t, 0, block, message);
    ASSERT_TRUE(cells) << message;
    // Rows count from 0, so two rows pasted at row 1 of a two-row table cover rows 1 and 2: "b" is
    // overwritten and row 2 is appended.
    const GridEdit edit = applyBlock(*t, 1, 0, *cells);
    EXPECT_EQ(edit.appended, 1);
    EXPECT_EQ(allRows("grade.db"),
              (Rows{{std::string("a"), 1.0}, {std::string("x"), 0.5}, {std::string("y"), N}}));
    // The one GridEdit reverses both effects, restoring "b", 2 and removing the appended row.
    undoGridEdit(*t, edit);
    EXPECT_EQ(allRows("grade.db"), (Rows{{std::string("a"), 1.0}, {std::string("b"), 2.0}}));

    // Copying gives back the block as tab-separated text.
    EXPECT_EQ(tabBlockText(*t, 0, 0, 2, 2), "a\t1\r\nb\t2\r\n");
}

TEST(GridEdits, RefusedPastesChangeNothing) {
    makeTable("grade2.db", kDefs, {{std::string("a"), 1.0}});
    auto t = DataTable::open("grade2.db");
    struct Case {
        // The column where the paste starts; from 1, a row of two fields would need a column 2,
        // which kDefs lacks.
        int col;
        std::string text;
        std::string says;
    } cases[] = {
        {0, "x\tabc\r\n", "\"abc\" não é um número"},
        {0, "x\t0,5\r\ny\t1.234\r\n", "vírgula decimal"}, // "1.234" could be a thousand
        {1, "1\t2\r\n", "2 colunas"},                     // one column too many from "Peso" on
        {0, "comprido\t1\r\n", "mais de 5 caracteres"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string message;
        EXPECT_FALSE(pastedCells(*t, c.col, splitTabBlock(c.text), message));
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    // The cases share one table that is not reset, so this single check covers them all, including
    // the block whose first row was valid.
    EXPECT_EQ(allRows(*t), (Rows{{std::string("a"), 1.0}}));
}
