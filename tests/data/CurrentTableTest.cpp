/*
 * Drives one CurrentTable through its open dialog with scripted answers instead of a user: a
 * cancelled dialog, a good file, and a file that is no table. The same object serves every call,
 * so each expectation rests on the state the earlier calls left behind.
 */
#include "TableTestSupport.h"

#include "core/ScriptedInteraction.h"
#include "data/CurrentTable.h"

#include <gtest/gtest.h>

using namespace kolpex;
using namespace kolpex::test;

TEST(DataTableCurrent, OpenWithDialogCancelsKeepsOrReportsAndCloses) {
    ScratchFolder scratch;
    const std::string good = scratch.file("boa.db");
    const std::string bad = scratch.file("ruim.db");
    DataTable::create(good, {{"X", ColumnType::Numeric}}).reset();
    writeBytes(bad, "não sou uma tabela");

    CurrentTable current;
    ScriptedInteraction ui;
    EXPECT_FALSE(current.openWithDialog(ui)); // cancelled with nothing open
    EXPECT_FALSE(current.isOpen());

    ui.queueText(good);
    EXPECT_TRUE(current.openWithDialog(ui));
    EXPECT_EQ(current.table()->path(), good);
    EXPECT_TRUE(ui.log().empty());

    EXPECT_TRUE(current.openWithDialog(ui)); // cancelled: the open table stays
    EXPECT_EQ(current.table()->path(), good);

    // A failed open also closes the table that was open before, and its warning is the single
    // entry in the log.
    ui.queueText(bad);
    EXPECT_FALSE(current.openWithDialog(ui));
    EXPECT_FALSE(current.isOpen());
    EXPECT_EQ(ui.log(), (std::vector<std::string>{
                            "warning: Tente mudar o nome do diretório e arquivo para um nome sem acentos"}));
    EXPECT_NE(current.lastOpenError().find("ruim.db"), std::string::npos);
}
