/*
 * Feeds raw bytes to the CSV reader and checks the encoding, separator, header and rows it finds.
 * Most tests use the full reader, which works out encoding and separator by itself; the size
 * limits are tested on the record splitter, where the separator is given. Rows are compared
 * together with their line numbers, because later messages point the user to a row by that number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/import/csv_table.h"
#include "support/message_of.h"
#include "util/errors.h"

// The CSV files breeders bring: the separators, encodings and quoting of the
// spreadsheet programs that wrote them.
namespace plumaris::bird_import {
namespace {

using plumaris::testing::message_of;
using Cells = std::vector<std::string>;

struct Expected {
    std::size_t line;
    Cells cells;
};

void expect_rows(const ImportTable& table, const std::vector<Expected>& rows) {
    // Stops the helper before it indexes past the shorter list. It leaves this function alone, and
    // the calling test goes on.
    ASSERT_EQ(table.rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(table.rows[i].line, rows[i].line) << "row " << i;
        EXPECT_EQ(table.rows[i].cells, rows[i].cells) << "row " << i;
    }
}

// Decimal commas compete with the real separator. In the last case all three lines hold exactly
// one comma and one semicolon, and the semicolon must win; in the case before it, the comma inside
// quotes is no separator.
TEST(CsvTable, SeparatorsAndLineEndsAreFound) {
    struct Case {
        const char* what;
        std::string bytes;
        char separator;
        std::string first_ring;
    };
    const Case cases[] = {
        {"semicolons, decimal commas inside", "Anilha;Preço\r\nPT-1;12,50\r\nPT-2;7,50\r\n", ';',
         "PT-1"},
        {"commas", "Anilha,Preço\nPT-1,\"12,50\"\nPT-2,\"7,50\"\n", ',', "PT-1"},
        {"tabs, old Mac line ends", "Anilha\tPreço\rPT-1\t12,50\rPT-2\t7,50", '\t', "PT-1"},
        {"commas in quoted fields do not count", "Anilha;Preço\n\"PT-1, azul\";12,50\nPT-2;7,50",
         ';', "PT-1, azul"},
        {"a comma in the header of a semicolon file", "Anilha;Preço, €\nPT-1;12,50\nPT-2;7,50", ';',
         "PT-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvTable csv = read_csv_bytes(c.bytes);
        EXPECT_EQ(csv.separator, c.separator);
        ASSERT_EQ(csv.table.header.size(), 2u);
        EXPECT_EQ(csv.table.header[0], "Anilha");
        expect_rows(csv.table, {{2, {c.first_ring, "12,50"}}, {3, {"PT-2", "7,50"}}});
    }
}

TEST(CsvTable, OneColumnReadsWhole) {
    // With no separator anywhere, a line is one cell and not an error.
    const CsvTable csv = read_csv_bytes("Anilha\nPT-1\nPT-2\n");
    EXPECT_EQ(csv.table.header, Cells{"Anilha"});
    expect_rows(csv.table, {{2, {"PT-1"}}, {3, {"PT-2"}}});
}

TEST(CsvTable, EncodingsAreReadAsUtf8) {
    struct Case {
        const char* what;
        // Literals are split where the next character would be taken into the escape before it, as
        // the "e" after \xE3 would be. The UTF-16 texts contain zero bytes, so their length is
        // given: 2 for the mark and 20 for each of the two lines, 42 in all. Without it the string
        // would end at the first zero.
        std::string bytes;
        TextEncoding encoding;
    };
    // "Fêmea;Mãe" and "€ 12;Nº 3" in each encoding.
    const Case cases[] = {
        {"UTF-8", "Fêmea;Mãe\n€ 12;Nº 3\n", TextEncoding::utf8},
        {"UTF-8 with its byte-order mark",
         "\xEF\xBB\xBF"
         "Fêmea;Mãe\n€ 12;Nº 3\n",
         TextEncoding::utf8_bom},
        {"Windows-1252",
         "F\xEAmea;M\xE3"
         "e\n\x80 12;N\xBA 3\n",
         TextEncoding::windows_1252},
        {"UTF-16 little-endian, as Excel's Unicode text",
         std::string("\xFF\xFE"
                     "F\0\xEA\0m\0e\0a\0;\0M\0\xE3\0e\0\n\0\xAC\x20 \0"
                     "1\0"
                     "2\0;\0N\0\xBA\0 \0"
                     "3\0\n\0",
                     42),
         TextEncoding::utf16_le},
        {"UTF-16 big-endian",
         std::string("\xFE\xFF\0F\0\xEA\0m\0e\0a\0;\0M\0\xE3\0e\0\n\x20\xAC\0 \0"
                     "1\0"
                     "2\0;\0N\0\xBA\0 \0"
                     "3\0\n",
                     42),
         TextEncoding::utf16_be},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvTable csv = read_csv_bytes(c.bytes);
        EXPECT_EQ(csv.encoding, c.encoding);
        // The first header cell also shows that a byte-order mark is removed and does not stick to
        // the name.
        EXPECT_EQ(csv.table.header, (Cells{"Fêmea", "Mãe"}));
        expect_rows(csv.table, {{2, {"€ 12", "Nº 3"}}});
    }
}

// A file whose first bytes are plain ASCII and whose accents come later is still
// told to be Windows-1252, and every one of that code page's own characters reads.
TEST(CsvTable, Windows1252IsToldFromTheWholeFile) {
    std::string bytes = "Anilha;Nome\n";
    // These rows put nearly 59 000 bytes of ASCII before the first accent, so a guess from the
    // start of the file would miss it.
    for (int i = 0; i < 5000; ++i) {
        bytes += "PT-" + std::to_string(i) + ";Ave\n";
    }
    // Apart from the ã, the escapes lie between 0x80 and 0x9F, where Latin-1 has control
    // characters and Windows-1252 has quotes, dashes and letters.
    bytes += "PT-X;\x93Jo\xE3o\x94 \x96 \x85\x9C\x8A\n";
    const CsvTable csv = read_csv_bytes(bytes);
    EXPECT_EQ(csv.encoding, TextEncoding::windows_1252);
    EXPECT_EQ(csv.table.rows.back().cells[1], "“João” – …œŠ");
}

TEST(CsvTable, QuotedFieldsHoldSeparatorsQuotesAndLineBreaks) {
    // PT-1 spans two lines of text but is row 2; the blank row is 3 and the one of bare separators
    // is 6, so PT-4 is row 7. A doubled quote inside a quoted field becomes one, quotes in the
    // middle of an unquoted field stay, and text after a closing quote is joined to the field. The
    // last row has no line end.
    const std::string bytes =
        "Anilha;Nome;Notas\r\n"
        "PT-1;\"Piu; o \"\"Rei\"\"\";\"primeira linha\r\nsegunda linha\"\r\n"
        "\r\n"
        "PT-2;\"\";\"sem fecho \"\"depois\"\" do fim\"\r\n"
        "PT-3;Meio \"aspas\" soltas;\"aspas\" e mais\r\n"
        ";;\r\n"
        "PT-4;\"três\nlinhas\nde notas\";fim";
    const CsvTable csv = read_csv_bytes(bytes);
    EXPECT_EQ(csv.separator, ';');
    // Lines as a spreadsheet numbers its rows: a quoted line break stays in its
    // row, and a blank row is counted but left out.
    expect_rows(csv.table, {
                               {2, {"PT-1", "Piu; o \"Rei\"", "primeira linha\r\nsegunda linha"}},
                               {4, {"PT-2", "", "sem fecho \"depois\" do fim"}},
                               {5, {"PT-3", "Meio \"aspas\" soltas", "aspas e mais"}},
                               {7, {"PT-4", "três\nlinhas\nde notas", "fim"}},
                           });
}

TEST(CsvTable, RowsOfOtherWidthsAndTrailingSeparators) {
    // Each line ends in a separator (an empty last column everywhere), one row is
    // short and one runs past the header.
    const CsvTable csv = read_csv_bytes("\n\nAnilha;Nome;\nPT-1;Piu;\nPT-2\nPT-3;Azul;extra;\n");
    // The two blank lines above the header are skipped but counted. The header keeps its empty
    // last cell, while the rows lose theirs.
    EXPECT_EQ(csv.table.header_line, 3u);
    EXPECT_EQ(csv.table.header, (Cells{"Anilha", "Nome", ""}));
    expect_rows(csv.table, {{4, {"PT-1", "Piu"}}, {5, {"PT-2"}}, {6, {"PT-3", "Azul", "extra"}}});
    // A short row reads as empty in the columns it lacks, and so does a column past the header, so
    // callers need no width check.
    EXPECT_EQ(csv.table.cell(csv.table.rows[1], 1), "");
    EXPECT_EQ(csv.table.cell(csv.table.rows[1], 7), "");
    EXPECT_EQ(csv.table.head(2).size(), 2u);
    // Asking for more rows than there are gives all of them.
    EXPECT_EQ(csv.table.head(10).size(), 3u);
}

TEST(CsvTable, BrokenFilesAreRefusedWithTheirLine) {
    // The open quote swallows the PT-3 row and runs to the end of the file, so the line reported
    // is where the quote began, not where reading stopped.
    EXPECT_EQ(
        message_of([] { read_csv_bytes("Anilha;Nome\nPT-1;Piu\nPT-2;\"Azul\nPT-3;Verde\n"); }),
        "O ficheiro termina dentro de um campo entre aspas aberto na linha 3: falta fechar "
        "essas aspas.");
    // As many separators as the limit make one cell too many. The good first row shows that the
    // message counts lines.
    EXPECT_EQ(message_of([] { split_records("a;b\n" + std::string(MAX_COLUMNS, ';'), ';'); }),
              "A linha 2 do ficheiro tem mais de 1024 colunas: o separador dos campos não parece "
              "ser o certo.");
    std::string many;
    // 999 separators make 1000 cells, below the column limit, so that check does not fire first.
    // The loop runs once more than the limit needs: 5001 rows give 5 001 000 cells, and empty
    // cells count as well.
    for (std::size_t i = 0; i <= MAX_CELLS / 1000; ++i) {
        many += std::string(999, ';') + "\n";
    }
    EXPECT_EQ(message_of([&] { split_records(many, ';'); }),
              "O ficheiro tem mais de 5 000 000 células: é demasiado grande para importar.");
}

}  // namespace
}  // namespace plumaris::bird_import
