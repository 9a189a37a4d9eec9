/*
 * Drives one document through appends, a clear and a font change, checking its text, its modified
 * flag and the running count of listener calls.
 */
#include "core/ReportDocument.h"

#include <gtest/gtest.h>

using namespace kolpex;

TEST(ReportDocument, AppendAddsNothingBetweenPieces) {
    ReportDocument doc;
    int changes = 0;
    doc.setListener([&] { ++changes; });
    EXPECT_FALSE(doc.modified());
    doc.append("abc");
    doc.append("\r\ndef");
    EXPECT_EQ(doc.text(), "abc\r\ndef");
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(changes, 2);
    // Lowered first, so the check after clear() shows that clearing raises it again.
    doc.setModified(false);
    doc.clear();
    EXPECT_EQ(doc.text(), "");
    EXPECT_TRUE(doc.modified());
    doc.setFontSize(8);
    EXPECT_EQ(doc.fontSize(), 8);
    EXPECT_EQ(changes, 4);
}
