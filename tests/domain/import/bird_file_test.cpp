/*
 * Writes small files to a temporary folder and opens them through the one entry point for imports,
 * which tells a text table from a workbook and returns the same table form for both. Names and
 * contents are crossed on purpose, so a choice made from the extension would fail. The second test
 * covers what cannot be read and expects a message that names the file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "domain/import/bird_file.h"
#include "support/message_of.h"
#include "support/test_support.h"
#include "util/errors.h"
#include "workbook_parts.h"

// A file opened for the import is read by what it holds, whatever its name.
namespace plumaris::bird_import {
namespace {

namespace fs = std::filesystem;
using plumaris::testing::message_of;

// The leading :: is needed: inside plumaris, a plain testing means the project's own helpers, not
// GoogleTest.
class BirdFileTest : public ::testing::Test {
  protected:
    // Binary mode keeps line ends and byte-order marks exactly as given. The stream is a temporary
    // that closes at the end of its statement, so the file is complete before the path is
    // returned.
    fs::path text_file(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    testing::TempDir dir_;
};

TEST_F(BirdFileTest, TheContentTellsTheKind) {
    const BirdFile csv = read_bird_file(text_file("aves.xlsx", "Anilha\tNome\nPT-1\tPiu\n"));
    EXPECT_EQ(csv.kind, FileKind::csv);
    EXPECT_EQ(csv.separator, '\t');
    EXPECT_EQ(csv.table.header, (std::vector<std::string>{"Anilha", "Nome"}));

    const fs::path workbook = dir_.path() / "aves.csv";
    testing::write_package(
        workbook, testing::workbook_parts(
                      {{"Resumo", "<row><c t=\"inlineStr\"><is><t>Total</t></is></c></row>"},
                       {"Aves",
                        "<row><c t=\"inlineStr\"><is><t>Anilha</t></is></c></row>"
                        "<row><c t=\"inlineStr\"><is><t>PT-1</t></is></c></row>"}}));
    // With no sheet named, the first one is read, and the list of sheets still offers the others.
    const BirdFile first = read_bird_file(workbook);
    EXPECT_EQ(first.kind, FileKind::workbook);
    EXPECT_EQ(first.sheets, (std::vector<std::string>{"Resumo", "Aves"}));
    EXPECT_EQ(first.sheet, "Resumo");
    EXPECT_EQ(first.table.header, std::vector<std::string>{"Total"});
    const BirdFile chosen = read_bird_file(workbook, "Aves");
    EXPECT_EQ(chosen.sheet, "Aves");
    ASSERT_EQ(chosen.table.rows.size(), 1u);
    EXPECT_EQ(chosen.table.rows[0].cells, std::vector<std::string>{"PT-1"});
}

TEST_F(BirdFileTest, AFileWithNothingToReadIsRefused) {
    // A byte-order mark, separators and blank lines hold no text, so the file counts as empty.
    EXPECT_EQ(message_of([&] { read_bird_file(text_file("vazio.csv", "\xEF\xBB\xBF;;\r\n\r\n")); }),
              "O ficheiro vazio.csv não tem nada escrito.");
    const fs::path workbook = dir_.path() / "vazio.xlsx";
    // The sheet has a row but no cell in it. For a workbook the message names the sheet as well,
    // since another one might hold data.
    testing::write_package(workbook, testing::workbook_parts({{"Aves", "<row r=\"1\"/>"}}));
    EXPECT_EQ(message_of([&] { read_bird_file(workbook); }),
              "O ficheiro vazio.xlsx não tem nada escrito na folha \"Aves\".");
    EXPECT_EQ(message_of([&] { read_bird_file(dir_.path() / "nenhum.csv"); }),
              "Não foi possível ler o ficheiro nenhum.csv: o ficheiro não existe.");
    // A folder exists but cannot be read as a file, so it gets its own message instead of the one
    // for a missing file.
    fs::create_directory(dir_.path() / "pasta.csv");
    EXPECT_EQ(message_of([&] { read_bird_file(dir_.path() / "pasta.csv"); }),
              "Não foi possível ler o ficheiro pasta.csv: é uma pasta, não um ficheiro.");
}

}  // namespace
}  // namespace plumaris::bird_import
