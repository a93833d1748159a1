/*
 * Checks how an .xlsx file becomes a header and rows of text, and which message an unusable file
 * gets. A workbook is usually built in memory as pairs of part name and content, sometimes altered
 * there, zipped by the fixture into its temporary directory and then read back from disk by
 * read_sheet_table. One test has a Python script write the workbook instead, and the last calls
 * number_text with no file at all. Two facts run through the expectations: a row keeps its number
 * in the sheet, gaps included, and its cells stop at the last one with a value.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "domain/import/sheet_table.h"
#include "support/message_of.h"
#include "support/test_support.h"
#include "util/errors.h"
#include "workbook_parts.h"

// Workbooks as spreadsheet programs write them: the kinds of cells, the styles
// that make a number a date, the rows and columns a sheet leaves out.
namespace plumaris::bird_import {
namespace {

namespace fs = std::filesystem;
using plumaris::testing::message_of;
using plumaris::testing::Parts;
using plumaris::testing::SheetPart;
using Cells = std::vector<std::string>;

// `line` is the row's number in the sheet, not its place among the rows read, so a skipped sheet
// row shows as a jump, such as from 2 to 4.
struct Expected {
    std::size_t line;
    Cells cells;
};

// The size check is fatal because the loop indexes both vectors with the same `i`. A fatal
// assertion only leaves this helper: the calling test is marked as failed but goes on to its next
// statement.
void expect_rows(const ImportTable& table, const std::vector<Expected>& rows) {
    ASSERT_EQ(table.rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(table.rows[i].line, rows[i].line) << "row " << i;
        EXPECT_EQ(table.rows[i].cells, rows[i].cells) << "row " << i;
    }
}

// Inside namespace plumaris a plain `testing` finds plumaris::testing first, so GoogleTest's own
// namespace needs the leading `::`. GoogleTest builds a new fixture for each test, which gives
// each its own `dir_`.
class SheetTableTest : public ::testing::Test {
  protected:
    // A second write under the same name within a test replaces the earlier workbook, since
    // write_package truncates. The default name matters to the refusal test, whose messages quote
    // aves.xlsx.
    fs::path write(const Parts& parts, const std::string& name = "aves.xlsx") {
        const fs::path path = dir_.path() / name;
        testing::write_package(path, parts);
        return path;
    }

    testing::TempDir dir_;
};

TEST_F(SheetTableTest, EveryKindOfCellReadsAsItsText) {
    // Cells of type `s` hold an index into this list, counted from 0, so C1 with the value 2 gets
    // the rich text. In the fourth item `_x000D_` stands for a carriage return and `_x005F_` for
    // an underscore, so `_x005F_x0041_` must come out as the literal text `_x0041_` and not be
    // decoded a second time into `A`.
    const std::vector<std::string> shared = {
        "<t>Anilha</t>",
        "<t>PT-1</t>",
        // Rich text in runs, with a phonetic guide that is no part of it.
        "<r><t xml:space=\"preserve\">Data de </t></r><r><rPr><b/></rPr><t>nascimento</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>x</t></rPh>",
        "<t>Linha_x000D_\nquebrada e _x005F_x0041_ tal qual</t>",
        "<t>PT-2</t>",
    };
    // Styles: 0 general, 1 a built-in date, 2 a custom date, 3 a time of day.
    const std::vector<int> formats = {0, 14, 164, 20};
    // A cell's `s` attribute indexes `formats`. C2 has style 1, a date, and serial 45356 is 64
    // days after 45292, which is 2024-01-01, so it reads 2024-03-05. C4 has the custom date and
    // 45000.5, which reads 2023-03-15 with the half day dropped. C6 has the time of day, which
    // does not make it a date: its 0.5 stays a number.
    const std::string data =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
        "<c r=\"B1\" t=\"inlineStr\"><is><t>Nome</t></is></c>"
        "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"inlineStr\"><is><t>Preço</t></is></c>"
        "<c r=\"E1\" t=\"inlineStr\"><is><t>Vivo</t></is></c>"
        "<c r=\"F1\" t=\"inlineStr\"><is><t>Erro</t></is></c>"
        "<c r=\"G1\" t=\"inlineStr\"><is><t>Notas</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c>"
        "<c r=\"B2\" t=\"inlineStr\"><is><r><t>Zé </t></r><r><t>Açor</t></r></is></c>"
        "<c r=\"C2\" s=\"1\"><v>45356</v></c><c r=\"D2\"><v>12.5</v></c>"
        "<c r=\"E2\" t=\"b\"><v>1</v></c><c r=\"F2\" t=\"e\"><v>#N/A</v></c>"
        "<c r=\"G2\" t=\"str\"><f>A2&amp;\"x\"</f><v>PT-1x</v></c></row>"
        // Row 3 left out; in row 4 column B left out and a blank inline string kept.
        "<row r=\"4\"><c r=\"A4\" t=\"s\"><v>4</v></c>"
        "<c r=\"C4\" s=\"2\"><v>45000.5</v></c><c r=\"D4\"><v>0.30000000000000004</v></c>"
        "<c r=\"E4\" t=\"b\"><v>0</v></c><c r=\"F4\" t=\"inlineStr\"><is><t> </t></is></c>"
        "<c r=\"G4\" t=\"s\"><v>3</v></c></row>"
        // Cells with a style and no value make no row.
        "<row r=\"5\"><c r=\"A5\" s=\"1\"/><c r=\"B5\" t=\"s\"/></row>"
        "<row r=\"6\"><c r=\"A6\"><v>123456</v></c><c r=\"C6\" s=\"3\"><v>0.5</v></c>"
        "<c r=\"D6\"><v>1E-3</v></c><c r=\"E6\" t=\"d\"><v>2024-03-05T00:00:00</v></c></row>"
        "<row r=\"7\"><c r=\"G7\" t=\"inlineStr\"><is><t>_x0041__xD83D__xDC26_</t></is></c></row>";
    const fs::path path =
        write(testing::workbook_parts({{"Aves", data}}, shared, formats, {{164, "dd/mm/yyyy;@"}}));
    const ImportTable table = read_sheet_table(path);
    EXPECT_EQ(table.header_line, 1u);
    EXPECT_EQ(table.header,
              (Cells{"Anilha", "Nome", "Data de nascimento", "Preço", "Vivo", "Erro", "Notas"}));
    // Gaps before a row's last value come back as empty strings, but nothing is added after it:
    // row 6 has five cells against seven headings. In row 7 `_xD83D__xDC26_` is a UTF-16 surrogate
    // pair, and its halves must be joined into the one character U+1F426 before they become UTF-8.
    expect_rows(table,
                {
                    {2, {"PT-1", "Zé Açor", "2024-03-05", "12.5", "VERDADEIRO", "#N/A", "PT-1x"}},
                    {4,
                     {"PT-2", "", "2023-03-15", "0.3", "FALSO", " ",
                      "Linha\r\nquebrada e _x0041_ tal qual"}},
                    {6, {"123456", "", "0.5", "0.001", "2024-03-05"}},
                    {7, {"", "", "", "", "", "", "A🐦"}},
                });
}

TEST_F(SheetTableTest, TheWorkbooksDateSystemCounts) {
    // The 1904 date system starts 1462 days after the 1900 one. Serial 43894 is therefore
    // 2020-03-04 in the 1900 system, and in the 1904 system the day that the 1900 system numbers
    // 43894 + 1462 = 45356, 2024-03-05.
    const std::string data =
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Nascimento</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>43894</v></c></row>";
    // The attribute is an XML boolean, so `1` and `true` must mean the same, and leaving it out
    // must act like `0`.
    for (const auto& [pr, expected] :
         {std::pair{"date1904=\"1\"", "2024-03-05"}, std::pair{"date1904=\"true\"", "2024-03-05"},
          std::pair{"date1904=\"0\"", "2020-03-04"}, std::pair{"", "2020-03-04"}}) {
        const fs::path path = write(testing::workbook_parts({{"Aves", data}}, {}, {0, 15}, {}, pr));
        EXPECT_EQ(read_sheet_table(path).rows.at(0).cells, Cells{expected}) << pr;
    }
}

// Elements with a namespace prefix, and rows and cells without references, in
// the order they stand.
TEST_F(SheetTableTest, PrefixedPartsAndCellsWithoutReferences) {
    Parts parts = testing::workbook_parts({{"Aves", ""}});
    // The whole sheet part is swapped because workbook_parts writes its elements without a prefix.
    // The other parts stay as built, so prefixed and plain parts meet in one package.
    for (auto& [name, content] : parts) {
        if (name == "xl/worksheets/sheet1.xml") {
            content =
                "<?xml version=\"1.0\"?><x:worksheet "
                "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                "<x:sheetData><x:row><x:c t=\"inlineStr\"><x:is><x:t>Anilha</x:t></x:is></x:c>"
                "<x:c t=\"inlineStr\"><x:is><x:t>Nome</x:t></x:is></x:c></x:row>"
                "<x:row><x:c t=\"inlineStr\"><x:is><x:t>PT-9</x:t></x:is></x:c>"
                "<x:c><x:v>7</x:v></x:c></x:row>"
                "<x:row r=\"9\"><x:c r=\"B9\"><x:v>8</x:v></x:c></x:row>"
                "<x:row><x:c><x:v>9</x:v></x:c></x:row></x:sheetData></x:worksheet>";
        }
    }
    const ImportTable table = read_sheet_table(write(parts));
    EXPECT_EQ(table.header, (Cells{"Anilha", "Nome"}));
    // A row without a reference takes the number after the previous row, so the one following row
    // 9 is 10, and a cell without one takes the next free column. B9 names its column, which
    // leaves an empty string for A.
    expect_rows(table, {{2, {"PT-9", "7"}}, {9, {"", "8"}}, {10, {"9"}}});
}

TEST_F(SheetTableTest, TheFirstWorksheetOrTheOneChosen) {
    Parts parts = testing::workbook_parts(
        {{"Notas", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>ler</t></is></c></row>"},
         {"Aves 2024",
          "<row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>Anilha</t></is></c></row>"
          "<row r=\"4\"><c r=\"B4\" t=\"inlineStr\"><is><t>PT-1</t></is></c></row>"}});
    // A chart sheet before them is no worksheet.
    for (auto& [name, content] : parts) {
        if (name == "xl/workbook.xml") {
            // The space that ends the search text makes it pass over `<sheets>` and stop at the
            // first sheet, and replacing zero characters inserts there. The chart sheet thus comes
            // first in the workbook, with a relationship type that is not that of a worksheet.
            content.replace(content.find("<sheet "), 0,
                            "<sheet name=\"Gráfico\" sheetId=\"9\" r:id=\"rIdC\"/>");
        } else if (name == "xl/_rels/workbook.xml.rels") {
            content.replace(content.find("</Relationships>"), 0,
                            "<Relationship Id=\"rIdC\" Type=\"http://schemas.openxmlformats.org/"
                            "officeDocument/2006/relationships/chartsheet\" "
                            "Target=\"chartsheets/sheet1.xml\"/>");
        }
    }
    parts.emplace_back("xl/chartsheets/sheet1.xml", "<chartsheet/>");
    const fs::path path = write(parts);
    EXPECT_EQ(sheet_names(path), (std::vector<std::string>{"Notas", "Aves 2024"}));
    EXPECT_EQ(read_sheet_table(path).header, Cells{"ler"});
    const ImportTable chosen = read_sheet_table(path, "Aves 2024");
    // The header is the first row with data, here row 3. Column A is empty but keeps its place, so
    // a cell and its heading share an index.
    EXPECT_EQ(chosen.header_line, 3u);
    EXPECT_EQ(chosen.header, (Cells{"", "Anilha"}));
    expect_rows(chosen, {{4, {"", "PT-1"}}});
    // Sheet names are matched with their case: `aves 2024` does not find `Aves 2024`.
    EXPECT_EQ(message_of([&] { read_sheet_table(path, "aves 2024"); }),
              "O livro aves.xlsx não tem uma folha chamada \"aves 2024\".");
}

TEST_F(SheetTableTest, FilesThatAreNoWorkbookAreRefused) {
    const auto refusal = [&](const std::string& bytes) {
        const fs::path path = dir_.path() / "aves.xlsx";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the reader opens the file.
        std::ofstream(path, std::ios::binary) << bytes;
        return message_of([&] { read_sheet_table(path); });
    };
    // Shared by the refusals of a file that is there but is no valid workbook. The missing file
    // and the column limit have sentences of their own.
    const std::string prefix = "O ficheiro aves.xlsx não é um livro Excel válido: ";
    EXPECT_EQ(refusal("Anilha;Nome\n"),
              prefix + "o conteúdo não é um pacote ZIP, como o de um livro .xlsx.");
    EXPECT_EQ(refusal(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)),
              prefix + "está no formato antigo .xls, que tem de ser guardado como .xlsx.");
    EXPECT_EQ(refusal("PK\x03\x04 cortado"), prefix + "o pacote ZIP está danificado.");
    EXPECT_EQ(refusal(""), prefix + "o ficheiro está vazio ou incompleto.");
    EXPECT_EQ(message_of([&] { read_sheet_table(dir_.path() / "nenhum.xlsx"); }),
              "Não foi possível ler o ficheiro nenhum.xlsx: o ficheiro não existe.");

    // The XML is sound, but no shared strings were given, so index 3 points past an empty list.
    Parts broken = testing::workbook_parts({{"Aves", "<row><c t=\"s\"><v>3</v></c></row>"}});
    EXPECT_EQ(message_of([&] { read_sheet_table(write(broken)); }),
              prefix + "uma célula refere o texto partilhado 3, que não existe.");
    broken = testing::workbook_parts({{"Aves", "<row><c><v>1</v></row>"}});
    EXPECT_EQ(message_of([&] { read_sheet_table(write(broken)); }),
              prefix + "a parte xl/worksheets/sheet1.xml não é XML bem formado.");
    broken = testing::workbook_parts({{"Aves", ""}});
    std::erase_if(broken, [](const auto& p) { return p.first == "xl/workbook.xml"; });
    EXPECT_EQ(message_of([&] { read_sheet_table(write(broken)); }),
              prefix + "falta a parte xl/workbook.xml.");
    broken = testing::workbook_parts({});
    EXPECT_EQ(message_of([&] { read_sheet_table(write(broken)); }),
              prefix + "não tem nenhuma folha de cálculo.");
    // The letters count in base 26 from A = 1: 1 * 676 + 13 * 26 + 11 = 1025, one column past the
    // limit.
    broken = testing::workbook_parts(
        {{"Aves", "<row><c r=\"AMK1\"><v>1</v></c><c r=\"AMK2\"/></row>"}});  // AMK = 1025
    EXPECT_EQ(message_of([&] { read_sheet_table(write(broken)); }),
              "A folha \"Aves\" tem dados na coluna AMK, para lá das 1024 colunas que se podem "
              "importar.");
}

// A workbook written by openpyxl, another program's writer of the format.
TEST_F(SheetTableTest, AWorkbookOfAnotherWriterReads) {
    const fs::path path = dir_.path() / "criador.xlsx";
    // The single quotes keep a path with spaces as one shell argument, and `2>&1` sends the
    // script's errors to the same place as its output.
    const std::string command = std::string("/usr/bin/python3 '") + PLUMARIS_IMPORT_TEST_DIR +
                                "/write_workbook.py' '" + path.string() + "' 2>&1";
    // Fatal, because without the script's workbook nothing below can hold. The test needs an
    // interpreter at exactly this path.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(sheet_names(path), (std::vector<std::string>{"Notas", "Aves"}));
    const ImportTable table = read_sheet_table(path, "Aves");
    EXPECT_EQ(table.header,
              (Cells{"Anilha", "Nome", "Sexo", "Data de nascimento", "Preço", "Vivo", "Obs"}));
    expect_rows(table, {
                           {2, {"PT-001", "Zé Açor", "1.0", "2024-03-05", "12.5", "VERDADEIRO"}},
                           {3, {"123456", "", "0.1", "2023-12-31", "7", "FALSO", "ok"}},
                           {5, {"", "", "", "", "", "", "só notas"}},
                           {6, {"PT-003", "", "", "2024-03-05", "0.3"}},
                       });
}

// The text keeps at most 15 significant digits and drops trailing zeros. 0.1 + 0.2 is held as
// 0.30000000000000004 and so gives 0.3, a third gives fifteen threes, and a whole number of 15
// digits still shows in full. Negative zero loses its sign.
TEST(SheetText, NumbersAsAGeneralCellShowsThem) {
    EXPECT_EQ(number_text(45292), "45292");
    EXPECT_EQ(number_text(12.5), "12.5");
    EXPECT_EQ(number_text(-3), "-3");
    EXPECT_EQ(number_text(0.1 + 0.2), "0.3");
    EXPECT_EQ(number_text(123456789012345.0), "123456789012345");
    EXPECT_EQ(number_text(-0.0), "0");
    EXPECT_EQ(number_text(1.0 / 3), "0.333333333333333");
}

}  // namespace
}  // namespace plumaris::bird_import
