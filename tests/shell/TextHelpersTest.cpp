#include "shell/FileFilter.h"
#include "shell/LineEnds.h"

#include <gtest/gtest.h>

using namespace kolpex;

TEST(LineEnds, EveryKindOfLineEndIsConverted) {
    EXPECT_EQ(withCrLf("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(withLf("a\nb\r\nc\rd\r\n"), "a\nb\nc\nd\n");
    EXPECT_EQ(withCrLf("\r\n\r\n"), "\r\n\r\n");
    EXPECT_EQ(withLf(""), "");
}

TEST(FileFilter, PipeFiltersBecomeQtFilters) {
    EXPECT_EQ(qtNameFilters("Arquivo Rich Text (*.rtf)|*.rtf|Todos os arquivos (*.*)|*.*"),
              "Arquivo Rich Text (*.rtf);;Todos os arquivos (*)");
    EXPECT_EQ(qtNameFilters("Tabelas|*.db;*.dbf"), "Tabelas (*.db *.dbf)");
    EXPECT_EQ(qtNameFilters("Dados (exemplo)|*.txt"), "Dados (exemplo) (*.txt)");
}
