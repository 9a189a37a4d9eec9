// Text, CSV and xlsx readers on small files whose expected columns are worked out by hand from the
// import rules (each case says how).
#include "XlsxFixture.h"
#include "data/CsvImport.h"
#include "data/ImportNumbers.h"
#include "data/TextImport.h"
#include "data/XlsxImport.h"
#include "data/XmlStreamReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

using namespace kolpex;

namespace {

using Row = std::vector<std::optional<double>>; // nullopt = null cell

std::vector<Row> numericRows(const ImportedTable& t) {
    std::vector<Row> rows(static_cast<std::size_t>(t.rows));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (const auto& c : t.columns) {
            EXPECT_EQ(c.def.type, ColumnType::Numeric) << c.def.name;
            rows[r].push_back(c.null[r] ? std::nullopt : std::optional<double>(c.numbers[r]));
        }
    return rows;
}

std::vector<std::string> names(const ImportedTable& t) {
    std::vector<std::string> out;
    for (const auto& c : t.columns)
        out.push_back(c.def.name);
    return out;
}

} // namespace

TEST(TextImport, NormalisesEachLineByTheRules) {
    // "," -> blank, "E" -> "e", letters and ";" -> blank, leading blanks dropped, runs collapsed; a tab
    // (code below 33) stays.
    EXPECT_EQ(normaliseImportLine("1,5;2.5 abc 3E2"), "1 5 2.5 3e2");
    EXPECT_EQ(normaliseImportLine("   x  7"), "7");
    EXPECT_EQ(normaliseImportLine("\t1  2"), "\t1 2");
    EXPECT_EQ(normaliseImportLine("Peso Altura"), "e ");
    EXPECT_EQ(normaliseImportLine("ação"), "");
}

TEST(TextImport, RecordsColumnsAndNulls) {
    const std::optional<double> N;
    struct Case {
        const char* name;
        std::string file;
        std::vector<Row> rows;
        std::size_t warnings;
    } cases[] = {
        // The line of the rules: 1, 5, 2.5 and 3e2 = 300 (the comma between 1 and 5 is reported).
        {"stray characters", "1,5;2.5 abc 3E2\r\n", {{1, 5, 2.5, 300}}, 1},
        // Blank lines, lines of blanks and lines of words after the first give no record.
        {"blank lines", "1 2\r\n\r\n   \r\nabc\r\n3 4", {{1, 2}, {3, 4}}, 0},
        // CR LF, a lone CR and a lone LF all end lines.
        {"line ends", "1\r\n2\r3\n4", {{1}, {2}, {3}, {4}}, 0},
        {"signs and exponents", "-1.5e-3 .5 5. 2E1", {{-0.0015, 0.5, 5, 20}}, 0},
        // Tabs separate values (as a reader of numbers takes them), so a tab-separated file keeps its
        // columns.
        {"tabs", "1\t2\r\n3\t4\r\n", {{1, 2}, {3, 4}}, 0},
        // A lone "." is an empty cell, as the export writes one.
        {"dots", "1 . 3\r\n. 5 6\r\n", {{1, N, 3}, {N, 5, 6}}, 0},
        // The export's header "Var. 1 Var. 2 " reads as ". 1 . 2", four values over records of two:
        // a line of names, skipped with a warning.
        {"export header", "Var. 1 Var. 2 \r\n1.5  .  \r\n-2  3  \r\n", {{1.5, N}, {-2, 3}}, 1},
        // "Peso Altura" leaves only the "e" of "Peso", no number: a line of names too.
        {"header of words", "Peso Altura\r\n1 2\r\n", {{1, 2}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextImportResult r = parseTextImport(c.file);
        ASSERT_FALSE(r.stop) << r.stop->piece;
        EXPECT_EQ(numericRows(r.table), c.rows);
        EXPECT_EQ(r.warnings.size(), c.warnings);
        for (std::size_t k = 0; k < r.table.columns.size(); ++k)
            EXPECT_EQ(r.table.columns[k].def.name, "Var. " + std::to_string(k + 1));
    }
}

TEST(TextImport, StopsWholeAtALineItCannotRead) {
    struct Case {
        std::string file;
        std::int64_t line;
        std::string shown; // in the message
    } cases[] = {
        {"1 2\r\n3 4\r\n1.2.3 5\r\n6 7\r\n", 3, "\"1.2.3\" não é um número"},
        {"1\r\n2\r\n-\r\n", 3, "\"-\" não é um número"},
        {"1e999\r\n", 1, "\"1e999\" não é um número"},    // beyond the largest double
        {"7 8\r\n2E+1\r\n", 2, "\"2e\" não é um número"}, // "+" is no number character: "2e 1"
        // A line with fewer or more values than the first would put its values under other columns.
        {"1 2 3\r\n4 5 6\r\n7 8 9 10\r\n", 3, "tem 4 valores, mas a linha 1 tem 3"},
        {"1 2\r\n3\r\n", 2, "tem 1 valor, mas a linha 1 tem 2"},
        // "12,5" in a file written with decimal commas: two values where the first line has one.
        {"10\r\n12,5\r\n", 2, "tem 2 valores, mas a linha 1 tem 1"},
        {"10\r\n12,5\r\n", 2, "A vírgula de \"12,5\" separa colunas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const TextImportResult r = parseTextImport(c.file);
        ASSERT_TRUE(r.stop);
        EXPECT_EQ(r.stop->line, c.line);
        EXPECT_EQ(r.table.rows, 0);
        EXPECT_TRUE(r.table.columns.empty());
        const std::string message = textImportStopMessage(*r.stop);
        EXPECT_NE(message.find("inha " + std::to_string(c.line)), std::string::npos) << message;
        EXPECT_NE(message.find(c.shown), std::string::npos) << message;
        EXPECT_NE(message.find("Nada foi importado."), std::string::npos) << message;
    }
}

TEST(TextImport, SaysWhereACommaSplitsDigits) {
    const TextImportResult r = parseTextImport("1 2\r\n12,5\r\n");
    ASSERT_FALSE(r.stop);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("linha 2"), std::string::npos) << r.warnings[0];
    EXPECT_NE(r.warnings[0].find("\"12,5\""), std::string::npos) << r.warnings[0];
}

TEST(ImportedFiles, BinaryBytesAreRefusedNamingTheLine) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* where;
    } cases[] = {
        {"NUL", std::string("1 2\r\n3 4\r\n5\0 6\r\n", 15), "linha 3 contém o byte de controle 0x00"},
        {"escape", "a,b\n\x1b[0m,1\n", "linha 2 contém o byte de controle 0x1B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& read :
             {+[](std::string_view b) { parseTextImport(b); }, +[](std::string_view b) { parseCsv(b); }}) {
            try {
                read(c.bytes);
                ADD_FAILURE() << "binary bytes were read as a table";
            } catch (const ImportError& e) {
                EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
            }
        }
    }
    // Form feeds and the end mark of old DOS files are text.
    EXPECT_EQ(parseTextImport("1\f\r\n2\r\n\x1a").table.rows, 2);
}

TEST(ParseDecimal, AcceptsOnlyWholeNumbers) {
    struct Case {
        const char* text;
        bool comma;
        std::optional<double> value;
    } cases[] = {
        {"0,435", true, 0.435},          {"0,435", false, std::nullopt},
        {"-1.5E-2", false, -0.015},      {"+3", false, 3},
        {"1.2.3", false, std::nullopt},  {"1,2,3", true, std::nullopt},
        {"1.234,5", true, std::nullopt}, {"inf", false, std::nullopt},
        {"nan", false, std::nullopt},    {"1e", false, std::nullopt},
        {".", false, std::nullopt},      {"1e-400", false, 0.0},
        {" 1", false, std::nullopt},     {"12", true, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = parseDecimal(c.text, c.comma);
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_EQ(v->value, *c.value);
        }
    }
}

// The program runs with the user's LC_NUMERIC; a number beyond the double range must read the same
// under a decimal-comma locale (it once read "1.5e-400" as 1 there).
TEST(ParseDecimal, BeyondTheDoubleRangeInADecimalCommaLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"))
        GTEST_SKIP() << "pt_BR.UTF-8 is not generated on this machine";
    const auto point = parseDecimal("1.5e-400", false);
    const auto comma = parseDecimal("1,5e-400", true);
    const auto tiny = parseDecimal("2.5e-320", false);
    std::setlocale(LC_NUMERIC, before.c_str());
    ASSERT_TRUE(point && comma && tiny);
    EXPECT_EQ(point->value, 0.0);
    EXPECT_EQ(comma->value, 0.0);
    EXPECT_GT(tiny->value, 2.4e-320); // a subnormal, not 2
    EXPECT_LT(tiny->value, 2.6e-320);
}

TEST(CsvImport, SemicolonsWithDecimalCommas) {
    // As a spreadsheet in Portuguese saves it: ";" between fields, "," before decimals, quotes around a
    // text holding the separator.
    const CsvImportResult r = parseCsv("Trat;Peso;Nome\r\n1;0,435;\"a;b\"\r\n2;1,5;x\r\n3;;y\r\n");
    EXPECT_EQ(r.separator, ';');
    EXPECT_TRUE(r.warnings.empty());
    ASSERT_EQ(names(r.table), (std::vector<std::string>{"Trat", "Peso", "Nome"}));
    const auto& peso = r.table.columns[1];
    ASSERT_EQ(peso.def.type, ColumnType::Numeric);
    EXPECT_EQ(peso.numbers[0], 0.435);
    EXPECT_EQ(peso.numbers[1], 1.5);
    EXPECT_EQ(peso.null[2], 1);
    const auto& nome = r.table.columns[2];
    ASSERT_EQ(nome.def.type, ColumnType::Text);
    EXPECT_EQ(nome.texts, (std::vector<std::string>{"a;b", "x", "y"}));
}

TEST(CsvImport, ADecimalCommaIsNeverReadAsThousands) {
    // In a comma-separated file "0,435" can only arrive quoted; it is not a number there, so the column
    // is text and the user is told which cell made it so.
    const CsvImportResult quoted = parseCsv("Trat,Peso\n1,\"0,435\"\n2,3\n");
    ASSERT_EQ(quoted.table.columns[1].def.type, ColumnType::Text);
    EXPECT_EQ(quoted.table.columns[1].texts[0], "0,435");
    ASSERT_EQ(quoted.warnings.size(), 1u);
    EXPECT_NE(quoted.warnings[0].find("\"0,435\""), std::string::npos);
    EXPECT_NE(quoted.warnings[0].find("linha 2"), std::string::npos);

    // Unquoted, it makes one field too many: the import stops and names the line.
    try {
        parseCsv("Trat,Peso\n1,2\n2,0,435\n");
        FAIL() << "a line of three fields under two names was accepted";
    } catch (const ImportError& e) {
        EXPECT_NE(std::string(e.what()).find("linha 3"), std::string::npos) << e.what();
    }

    // Decimal commas and decimal points in one column: "1.234" could be a thousand, so the column stays text.
    const CsvImportResult mixed = parseCsv("A;B\n0,5;1\n1.234;2\n");
    EXPECT_EQ(mixed.table.columns[0].def.type, ColumnType::Text);
    EXPECT_EQ(mixed.table.columns[1].def.type, ColumnType::Numeric);
    ASSERT_EQ(mixed.warnings.size(), 1u);
    EXPECT_NE(mixed.warnings[0].find("\"0,5\""), std::string::npos);
    EXPECT_NE(mixed.warnings[0].find("\"1.234\""), std::string::npos);

    // A single column has no separator to confuse: the decimal comma reads.
    const CsvImportResult single = parseCsv("Peso\n0,435\n");
    ASSERT_EQ(single.table.columns.size(), 1u);
    EXPECT_EQ(single.table.columns[0].numbers[0], 0.435);
}

TEST(CsvImport, FieldsRowsAndNames) {
    struct Case {
        const char* name;
        std::string file;
        char separator;
        std::vector<std::string> names;
        std::int64_t rows;
    } cases[] = {
        {"tabs, short row", "x\ty\n1\t\n2\n", '\t', {"x", "y"}, 2},
        {"blank and empty rows skipped", "a;b\n\n1;2\n;\n3;4\n", ';', {"a", "b"}, 2},
        {"trailing separator column dropped", "a;b;\n1;2;\n", ';', {"a", "b"}, 1},
        {"repeated and empty names", "a,A,,b\n1,2,3,4\n", ',', {"a", "A_2", "Var3", "b"}, 1},
        {"header only", "a,b\r\n", ',', {"a", "b"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvImportResult r = parseCsv(c.file);
        EXPECT_EQ(r.separator, c.separator);
        EXPECT_EQ(names(r.table), c.names);
        EXPECT_EQ(r.table.rows, c.rows);
    }
    const CsvImportResult tabs = parseCsv("x\ty\n1\t\n2\n");
    EXPECT_EQ(tabs.table.columns[1].null, (std::vector<std::uint8_t>{1, 1}));
}

TEST(CsvImport, QuotesAndEncodings) {
    const CsvImportResult q = parseCsv("Nome,Obs\n\"Silva, J.\",\"disse \"\"oi\"\"\nfim\"\nB,c\n");
    ASSERT_EQ(q.table.rows, 2);
    EXPECT_EQ(q.table.columns[0].texts[0], "Silva, J.");
    EXPECT_EQ(q.table.columns[1].texts[0], "disse \"oi\"\nfim");

    // UTF-8 with a byte-order mark, and Windows-1252 ("\xE3" = "ã"), read to the same names and texts.
    for (const std::string& file : {std::string("\xEF\xBB\xBFNome;Ra\xC3\xA7\xC3\xA3o\nJo\xC3\xA3o;1\n"),
                                    std::string("Nome;Ra\xE7\xE3o\nJo\xE3o;1\n")}) {
        const CsvImportResult e = parseCsv(file);
        EXPECT_EQ(names(e.table), (std::vector<std::string>{"Nome", "Ração"}));
        EXPECT_EQ(e.table.columns[0].texts[0], "João");
    }
    EXPECT_THROW(parseCsv("a,b\n\"x,1\n"), ImportError);
    EXPECT_THROW(parseCsv(""), ImportError);
}

TEST(XlsxImport, NamesTypesAndValues) {
    // Shared strings: 0 "Trat", 1 "Peso", 2 "A", 3 "B", 4 "Data", 5 "Obs", 6 "ok".
    // Row 2 holds a formula whose cached value is read; D holds a date (serial 45000 = 2023-03-15);
    // E mixes a number and a text, so it is text; F holds booleans; row 4 has an error cell (null);
    // row 5 is empty and gives no record.
    const std::string sheet =
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>Rep</t></is></c>)"
        R"(<c r="D1" t="s"><v>4</v></c><c r="E1" t="s"><v>5</v></c><c r="F1" t="str"><v>Viva</v></c></row>)"
        R"(<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2"><f>0.87*0.5</f><v>0.435</v></c><c r="C2"><v>1</v></c>)"
        R"(<c r="D2" s="1"><v>45000</v></c><c r="E2"><v>12.5</v></c><c r="F2" t="b"><v>1</v></c></row>)"
        R"(<row r="3"><c r="A3" t="s"><v>3</v></c><c r="B3"><v>1.5E-3</v></c><c r="C3"><v>2</v></c>)"
        R"(<c r="E3" t="s"><v>6</v></c><c r="F3" t="b"><v>0</v></c></row>)"
        R"(<row r="4"><c r="A4" t="s"><v>2</v></c><c r="B4" t="e"><v>#DIV/0!</v></c><c r="C4"><v>3</v></c></row>)"
        R"(<row r="5"></row>)";
    const std::string path = "fixture.xlsx";
    test::writeXlsx(path,
                    {{"Dados", sheet},
                     {"Plan2", R"(<row r="2"><c r="C2" t="inlineStr"><is><t>x</t></is></c></row>)"
                               R"(<row r="3"><c r="C3"><v>7</v></c></row>)"}},
                    {"Trat", "Peso", "A", "B", "Data", "Obs", "ok"});

    EXPECT_EQ(xlsxSheetNames(path), (std::vector<std::string>{"Dados", "Plan2"}));
    const XlsxImportResult r = readXlsxSheet(path, "Dados");
    ASSERT_EQ(names(r.table), (std::vector<std::string>{"Trat", "Peso", "Rep", "Data", "Obs", "Viva"}));
    ASSERT_EQ(r.table.rows, 3);
    const auto& cols = r.table.columns;
    EXPECT_EQ(cols[0].def.type, ColumnType::Text);
    EXPECT_EQ(cols[0].texts, (std::vector<std::string>{"A", "B", "A"}));
    ASSERT_EQ(cols[1].def.type, ColumnType::Numeric);
    EXPECT_EQ(cols[1].numbers[0], 0.435);
    EXPECT_EQ(cols[1].numbers[1], 0.0015);
    EXPECT_EQ(cols[1].null, (std::vector<std::uint8_t>{0, 0, 1}));
    EXPECT_EQ(cols[2].numbers, (std::vector<double>{1, 2, 3}));
    ASSERT_EQ(cols[3].def.type, ColumnType::Numeric);
    EXPECT_EQ(cols[3].numbers[0], 45000);
    EXPECT_EQ(cols[3].null, (std::vector<std::uint8_t>{0, 1, 1}));
    ASSERT_EQ(cols[4].def.type, ColumnType::Text);
    EXPECT_EQ(cols[4].texts[0], "12.5");
    EXPECT_EQ(cols[4].texts[1], "ok");
    EXPECT_EQ(cols[5].numbers[0], 1);
    EXPECT_EQ(cols[5].numbers[1], 0);
    // One warning for the mixed column, one for the error cell.
    ASSERT_EQ(r.warnings.size(), 2u);
    EXPECT_NE(r.warnings[0].find("\"Obs\""), std::string::npos);
    EXPECT_NE(r.warnings[1].find("1 célula com erro"), std::string::npos);

    // A sheet that starts at C2: the empty columns A and B are left out, C2 names the column.
    const XlsxImportResult p = readXlsxSheet(path, "Plan2");
    EXPECT_EQ(names(p.table), (std::vector<std::string>{"x"}));
    EXPECT_EQ(p.table.columns[0].numbers, (std::vector<double>{7}));

    EXPECT_THROW(readXlsxSheet(path, "Nenhuma"), ImportError);
    EXPECT_THROW(xlsxSheetNames("ImportParsersTest.missing.xlsx"), ImportError);
}

namespace {

// Writes down what the reader reports, as "<name", ">name" and the text between.
class RecordingHandler : public XmlStreamReader::Handler {
public:
    std::string seen;
    void start(std::string_view name, const char**) override { seen += "<" + std::string(name); }
    void end(std::string_view name) override { seen += ">" + std::string(name); }
    void text(std::string_view data) override { seen += data; }
};

std::string readInPieces(const std::string& xml, std::size_t piece) {
    RecordingHandler handler;
    XmlStreamReader reader(handler, "parte.xml");
    for (std::size_t i = 0; i < xml.size(); i += piece)
        reader.feed(std::string_view(xml).substr(i, piece));
    reader.finish();
    return handler.seen;
}

} // namespace

// Comments are dropped before the parser sees them, wherever the pieces fed split them; a "<!--"
// inside a CDATA section or an instruction is text, and "--->" still ends a comment.
TEST(XmlStreamReader, DropsCommentsSplitAnywhere) {
    const std::string xml = R"(<?xml version="1.0"?><!-- antes --><a>1<!-- x <b> y --->2<![CDATA[<!--3-->]]>)"
                            R"(<?pi <!-- ?>4<!----><c/></a><!--fim-->)";
    const std::string expected = "<a12<!--3-->4<c>c>a";
    for (const std::size_t piece :
         {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), xml.size()}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(readInPieces(xml, piece), expected);
    }
    EXPECT_THROW(readInPieces("<a/><!-- sem fim", 4), ImportError);
    try {
        readInPieces("<a><b></a>", 3);
        FAIL() << "a malformed part was read";
    } catch (const ImportError& e) {
        EXPECT_NE(
            std::string(e.what()).find("a parte \"parte.xml\" da planilha está danificada (linha 1): uma "
                                       "marcação fecha outra que não foi aberta."),
            std::string::npos)
            << e.what();
    }
}

// A sheet holding a long comment reads in time proportional to its size. Fed in pieces of 64 KiB, a
// comment of 48 MB took the parser about half a minute when it rescanned the unfinished comment with
// every piece; read in one pass it takes a fraction of a second.
TEST(XlsxImport, ALongCommentReadsInLinearTime) {
    const std::string comment = "<!--" + std::string(48u << 20, 'x') + "-->";
    test::writeXlsx("comentario.xlsx",
                    {{"S", R"(<row r="1"><c r="A1" t="inlineStr"><is><t>v</t></is></c></row>)" + comment +
                               R"(<row r="2"><c r="A2"><v>7</v></c></row>)"}},
                    {});
    const auto start = std::chrono::steady_clock::now();
    const XlsxImportResult r = readXlsxSheet("comentario.xlsx", "S");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(r.table.rows, 1);
    EXPECT_EQ(r.table.columns[0].numbers[0], 7);
    EXPECT_LT(seconds, 8.0);
    std::filesystem::remove("comentario.xlsx");
}

// A workbook that is not a zip file: the message is in Portuguese and names the file.
TEST(XlsxImport, ANonWorkbookIsNamedInPortuguese) {
    { std::ofstream("falso.xlsx") << "Trat;Peso\n1;2\n"; }
    try {
        xlsxSheetNames("falso.xlsx");
        FAIL() << "a text file was read as a workbook";
    } catch (const ImportError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "O arquivo \"falso.xlsx\" não pôde ser importado: não é uma planilha .xlsx "
                  "(o conteúdo não é de um arquivo compactado zip).");
    }
    std::filesystem::remove("falso.xlsx");
}
