/*
 * Tests how xlsx::WorkbookTemplate opens a spreadsheet package, puts text into named cells and
 * saves a new workbook. The usual path is to take a sample package, change some parts, write it to
 * a temporary directory, then construct, fill and save_as, and inspect the result part by part or
 * through openpyxl. The tests fix which parts change and which stay byte for byte, and how cells,
 * formulas and the calculation chain are kept consistent. They also require that a refused
 * template or failed save throws TemplateError with an exact message, leaving an earlier output
 * intact and no stray files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <fstream>
#include <functional>

#include "domain/xlsx/package_xml.h"
#include "domain/xlsx/workbook_template.h"
#include "support/test_support.h"
#include "workbook_fixture.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::Parts;

// The type sample_workbook() already has; macro-enabled workbooks and templates must end up with
// it too.
constexpr const char* PLAIN_TYPE =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";

// A parse error is reported with the whole text but does not stop the test. Nodes are handles into
// the returned document, so it has to outlive the nodes taken from it.
pugi::xml_document parse(const std::string& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    return doc;
}

// The cell element of a worksheet part, found by its reference.
pugi::xml_node cell(const pugi::xml_document& sheet, const std::string& ref) {
    return sheet.select_node(("//c[@r='" + ref + "']").c_str()).node();
}

// pugixml compares element names literally, without resolving namespaces, so a sheet with prefixed
// elements such as x:row would give an empty list.
std::vector<std::string> row_numbers(const pugi::xml_document& sheet) {
    std::vector<std::string> rows;
    for (auto row : sheet.select_nodes("//sheetData/row")) {
        rows.push_back(row.node().attribute("r").value());
    }
    return rows;
}

// GoogleTest creates a new fixture object for each test, so tests do not share dir_. Some of them
// count the files in it, and an extra helper file there would change their result.
class WorkbookTemplateTest : public ::testing::Test {
  protected:
    // The default name is quoted in the expected error messages. A second call with the same name
    // overwrites the first package.
    fs::path write(const Parts& parts, const std::string& name = "modelo.xlsx") {
        fs::path path = dir_.path() / name;
        testing::write_package(path, parts);
        return path;
    }
    // Only names the path and creates nothing, so a test can check that no output exists.
    fs::path output() const { return dir_.path() / "saida.xlsx"; }

    testing::TempDir dir_;
};

// Sheet names must match exactly: the name without its accents is not found.
TEST_F(WorkbookTemplateTest, FindsSheetsByNameAndTheActiveOne) {
    xlsx::WorkbookTemplate book(write(testing::sample_workbook()));
    EXPECT_EQ(book.sheet_names(), (std::vector<std::string>{"DECLARAÇÃO", "Notas"}));
    EXPECT_TRUE(book.has_sheet("DECLARAÇÃO"));
    EXPECT_FALSE(book.has_sheet("DECLARACAO"));
    EXPECT_EQ(book.active_sheet(), "Notas");

    // Without bookViews there is no activeTab, and the first sheet counts as the active one.
    Parts without_view = testing::sample_workbook();
    std::string workbook = testing::part_of(without_view, "xl/workbook.xml");
    // The length comes from a copy of the fixture's text, so a change to bookViews there has to be
    // repeated here.
    workbook.erase(workbook.find("<bookViews>"),
                   std::string("<bookViews><workbookView activeTab=\"1\"/></bookViews>").size());
    testing::set_part(without_view, "xl/workbook.xml", workbook);
    EXPECT_EQ(xlsx::WorkbookTemplate(write(without_view, "b.xlsx")).active_sheet(), "DECLARAÇÃO");
}

TEST_F(WorkbookTemplateTest, WritesTextCellsInPlaceAndInOrderKeepingEverythingElse) {
    Parts parts = testing::sample_workbook();
    xlsx::WorkbookTemplate book(write(parts));
    // Each entry takes a different path: B5 replaces a shared string, D6 a formula, C8 and row 7
    // need new rows between 6 and 10, and B1 is a new cell in an existing row. C8 is listed before
    // the cells of row 7, so the rows cannot simply be added in the order given.
    book.fill("DECLARAÇÃO", {{"B5", "Maria  Silva "},
                             {"D6", "123456789"},
                             {"C8", "4000-001"},
                             {"B7", ""},
                             {"AA7", "longe"},
                             {"B1", "antes"}});
    book.save_as(output());

    auto out = testing::read_package(output());
    auto sheet = parse(out["xl/worksheets/sheet1.xml"]);
    EXPECT_EQ(row_numbers(sheet), (std::vector<std::string>{"1", "5", "6", "7", "8", "10"}));

    pugi::xml_node b5 = cell(sheet, "B5");
    EXPECT_STREQ(b5.attribute("s").value(), "1") << "the cell keeps its style";
    EXPECT_STREQ(b5.attribute("t").value(), "inlineStr");
    EXPECT_STREQ(b5.child("is").child_value("t"), "Maria  Silva ");
    // The old v held the index of a shared string, which has no meaning in a cell of type
    // inlineStr.
    EXPECT_FALSE(b5.child("v"));

    pugi::xml_node d6 = cell(sheet, "D6");
    EXPECT_FALSE(d6.child("f")) << "the formula is replaced";
    EXPECT_STREQ(d6.child("is").child_value("t"), "123456789");

    // New cells of a row come in column order: B7 before AA7, B1 after A1.
    auto row7 = sheet.select_node("//row[@r='7']").node();
    // Columns are ordered by number, not as text: B is 2 and AA is 27, whereas a text comparison
    // would put AA7 first.
    EXPECT_STREQ(row7.first_child().attribute("r").value(), "B7");
    EXPECT_STREQ(row7.last_child().attribute("r").value(), "AA7");
    EXPECT_STREQ(cell(sheet, "A1").next_sibling().attribute("r").value(), "B1");
    // The dimension was A1:D10. AA7 widens it from column D to AA, while row 10 remains the last
    // row.
    EXPECT_STREQ(sheet.select_node("//dimension").node().attribute("ref").value(), "A1:AA10");
    EXPECT_THAT(out["xl/worksheets/sheet1.xml"], HasSubstr("<x14:dataValidations"));

    // The chain loses D6 and keeps the formula of the other sheet.
    auto chain = parse(out["xl/calcChain.xml"]);
    EXPECT_FALSE(chain.select_node("//c[@r='D6']"));
    EXPECT_TRUE(chain.select_node("//c[@r='A2'][@i='2']"));

    // These are compared byte for byte, so they must be copied and not parsed and written again.
    // The shared strings stay the same because new text is stored inside the cells, and the
    // content types because the workbook is already a plain one and its chain still has an entry.
    for (const char* untouched :
         {"xl/worksheets/sheet2.xml", "xl/styles.xml", "xl/sharedStrings.xml", "xl/workbook.xml",
          "_rels/.rels", "[Content_Types].xml", "xl/_rels/workbook.xml.rels"}) {
        EXPECT_EQ(out[untouched], testing::part_of(parts, untouched)) << untouched;
    }
}

// D6 is the only entry here, so filling it leaves the chain with none. The part then has to go
// together with its relationship and its content type, or these would point at a part that is
// absent.
TEST_F(WorkbookTemplateTest, AnEmptiedCalculationChainLeavesThePackage) {
    Parts parts = testing::sample_workbook();
    testing::set_part(
        parts, "xl/calcChain.xml",
        R"(<?xml version="1.0"?><calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="D6" i="1"/></calcChain>)");
    xlsx::WorkbookTemplate book(write(parts));
    book.fill("DECLARAÇÃO", {{"D6", "x"}});
    book.save_as(output());

    auto out = testing::read_package(output());
    EXPECT_FALSE(out.count("xl/calcChain.xml"));
    EXPECT_THAT(out["xl/_rels/workbook.xml.rels"], Not(HasSubstr("calcChain")));
    EXPECT_THAT(out["[Content_Types].xml"], Not(HasSubstr("calcChain")));
}

// B5 holds the text of shared formula 0, and B6 and B7 refer to it by si alone. Once B5 is
// overwritten they have nothing to refer to, so they lose their f and keep the stored results 4
// and 6. Formula 1, defined in C6, must not be affected.
TEST_F(WorkbookTemplateTest, OverwritingTheCellThatDefinesASharedFormulaKeepsTheOthersAsValues) {
    Parts parts = testing::sample_workbook();
    testing::set_part(
        parts, "xl/worksheets/sheet1.xml",
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="5"><c r="B5"><f t="shared" ref="B5:B7" si="0">A5*2</f><v>2</v></c></row><row r="6"><c r="B6"><f t="shared" si="0"/><v>4</v></c><c r="C6"><f t="shared" ref="C6:C7" si="1">A6</f><v>1</v></c></row><row r="7"><c r="B7"><f t="shared" si="0"/><v>6</v></c><c r="C7"><f t="shared" si="1"/><v>3</v></c></row></sheetData></worksheet>)");
    testing::set_part(
        parts, "xl/calcChain.xml",
        R"(<?xml version="1.0"?><calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="B5" i="1"/><c r="B6"/><c r="C6"/><c r="B7"/><c r="C7"/></calcChain>)");
    xlsx::WorkbookTemplate book(write(parts));
    book.fill("DECLARAÇÃO", {{"B5", "texto"}});
    book.save_as(output());

    auto out = testing::read_package(output());
    auto sheet = parse(out["xl/worksheets/sheet1.xml"]);
    for (const char* detached : {"B6", "B7"}) {
        EXPECT_FALSE(cell(sheet, detached).child("f")) << detached;
    }
    EXPECT_STREQ(cell(sheet, "B7").child_value("v"), "6") << "the last value stays";
    EXPECT_TRUE(cell(sheet, "C7").child("f")) << "another shared formula is untouched";
    auto chain = parse(out["xl/calcChain.xml"]);
    std::vector<std::string> kept;
    for (auto c : chain.select_nodes("//c")) {
        kept.push_back(c.node().attribute("r").value());
    }
    // B5 leaves the chain because it was filled, B6 and B7 because they no longer hold formulas.
    EXPECT_EQ(kept, (std::vector<std::string>{"C6", "C7"}));
}

// An entry without i takes the id of the entry before it, so removing one can change the sheet of
// those that follow. The ids have to be worked out before anything is removed.
TEST_F(WorkbookTemplateTest, EntriesWithoutSheetIdBelongToThePreviousSheet) {
    Parts parts = testing::sample_workbook();
    // D6 of sheet 2 must stay: its sheet id is inherited from A2.
    testing::set_part(
        parts, "xl/calcChain.xml",
        R"(<?xml version="1.0"?><calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="A2" i="2"/><c r="D6"/><c r="D6" i="1"/><c r="E1"/></calcChain>)");
    xlsx::WorkbookTemplate book(write(parts));
    book.fill("DECLARAÇÃO", {{"D6", "x"}});
    book.save_as(output());

    auto chain = parse(testing::read_package(output())["xl/calcChain.xml"]);
    std::vector<std::string> kept;
    for (auto c : chain.select_nodes("//c")) {
        kept.push_back(std::string(c.node().attribute("r").value()) + "@" +
                       c.node().attribute("i").value());
    }
    // E1 inherited sheet 1 from the removed D6. Without an id of its own it would now fall to
    // sheet 2, so the inherited ids are written out, also for the D6 that stays.
    EXPECT_EQ(kept, (std::vector<std::string>{"A2@2", "D6@2", "E1@1"}));
}

// New rows and cells must use the prefix x, because an element without it would be outside the
// spreadsheet namespace. The raw text is searched, so the prefix, the attribute order and the
// place of xml:space are all checked.
TEST_F(WorkbookTemplateTest, PrefixedPartsAreFilledWithTheirOwnPrefix) {
    Parts parts = testing::sample_workbook();
    testing::set_part(
        parts, "xl/worksheets/sheet1.xml",
        R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData><x:row r="2"><x:c r="A2"><x:v>1</x:v></x:c></x:row></x:sheetData></x:worksheet>)");
    xlsx::WorkbookTemplate book(write(parts));
    // A1 needs a new row 1 ahead of row 2, while B2 goes into the row that exists.
    book.fill("DECLARAÇÃO", {{"B2", "novo"}, {"A1", "topo"}});
    book.save_as(output());

    std::string xml = testing::read_package(output())["xl/worksheets/sheet1.xml"];
    EXPECT_THAT(
        xml,
        HasSubstr(
            R"(<x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t xml:space="preserve">topo</x:t></x:is></x:c></x:row>)"));
    EXPECT_THAT(
        xml, HasSubstr(R"(<x:c r="B2" t="inlineStr"><x:is><x:t xml:space="preserve">novo</x:t>)"));
}

// Pasted text may hold what XML cannot: control characters, U+FFFE and U+FFFF,
// surrogates and bytes that are no UTF-8. The workbook stays readable by a strict
// reader, and what a spreadsheet shows keeps every character it can.
TEST_F(WorkbookTemplateTest, TextThatXmlCannotHoldIsEscapedOrReplaced) {
    // The zero byte is added as a string of its own, since a literal converted without a length
    // would end there. The later bytes are U+FFFE, U+FFFF, the surrogate U+D800 encoded in three
    // bytes, and a lone lead byte.
    const std::string pasted = std::string("a\x01", 2) + std::string(1, '\0') +
                               "b_x0041_<&>\r\nfim \xEF\xBF\xBE\xEF\xBF\xBF \xED\xA0\x80 \xC3 ç";
    xlsx::WorkbookTemplate book(write(testing::sample_workbook()));
    book.fill("DECLARAÇÃO", {{"B5", pasted}});
    book.save_as(output());

    // Characters XML forbids become _xHHHH_. Text that already looks like such an escape gets its
    // underscore escaped, so _x0041_ turns into _x005F_x0041_ and is not later read as the letter
    // A. The carriage return is escaped because an XML parser would fold it into the newline.
    // Bytes that are not UTF-8 become U+FFFD one by one: three for the surrogate, one for the lone
    // byte.
    const std::string written =
        "a_x0001__x0000_b_x005F_x0041_<&>_x000D_\nfim _xFFFE__xFFFF_ "
        "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD ç";
    auto sheet = parse(testing::read_package(output())["xl/worksheets/sheet1.xml"]);
    EXPECT_EQ(cell(sheet, "B5").child("is").child_value("t"), written);
    // openpyxl parses strictly (and leaves the escapes for a spreadsheet to read).
    const std::string raw = testing::openpyxl_report(output());
    // With exceptions turned off, bad JSON gives a discarded value, so the assertion can print
    // what the script said instead.
    auto report = nlohmann::json::parse(raw, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << raw;
    EXPECT_EQ(report["cells"]["DECLARAÇÃO"]["B5"]["value"], written);
}

// Both kinds must be saved with the plain content type, since the output is an .xlsx. Only the
// first has macro parts, so for the template the checks for missing parts hold from the start and
// the type is what counts. The second round saves over the output of the first.
TEST_F(WorkbookTemplateTest, MacroWorkbooksAndTemplatesBecomePlainWorkbooks) {
    for (const auto& [label, parts] : {std::pair{"xlsm", testing::sample_macro_workbook()},
                                       std::pair{"xltx", testing::sample_template_workbook()}}) {
        SCOPED_TRACE(label);
        xlsx::WorkbookTemplate book(write(parts, std::string("modelo.") + label));
        book.fill("DECLARAÇÃO", {{"B5", "Maria"}});
        book.save_as(output());

        auto out = testing::read_package(output());
        auto types = parse(out["[Content_Types].xml"]);
        EXPECT_STREQ(types.select_node("//Override[@PartName='/xl/workbook.xml']")
                         .node()
                         .attribute("ContentType")
                         .value(),
                     PLAIN_TYPE);
        // This covers the Default entry for .bin files as well, whose content type contains
        // vbaProject.
        EXPECT_THAT(out["[Content_Types].xml"], Not(HasSubstr("vbaProject")));
        EXPECT_THAT(out["xl/_rels/workbook.xml.rels"], Not(HasSubstr("vbaProject")));
        // The signature is linked from the project's own relationships, so removing just what the
        // workbook links to would leave it behind.
        for (const char* gone :
             {"xl/vbaProject.bin", "xl/_rels/vbaProject.bin.rels", "xl/vbaProjectSignature.bin"}) {
            EXPECT_FALSE(out.count(gone)) << gone;
        }
        EXPECT_EQ(out["xl/styles.xml"], testing::part_of(parts, "xl/styles.xml"));

        auto report = nlohmann::json::parse(testing::openpyxl_report(output()));
        EXPECT_EQ(report["cells"]["DECLARAÇÃO"]["B5"]["value"], "Maria");
    }
}

// A package with a part added under a stand-in name and then renamed in the
// file's bytes: libzip refuses to write two entries of one name itself.
fs::path with_duplicate(const fs::path& path, Parts parts, const std::string& name) {
    std::string stand_in = name;
    stand_in.back() = '!';
    parts.emplace_back(stand_in, testing::part_of(parts, name));
    testing::write_package(path, parts);
    std::string bytes = testing::read_bytes(path);
    // The name occurs in the local header and again in the central directory, and both have to be
    // changed. Searching on from the same position is enough, as the replaced text no longer
    // matches.
    for (auto at = bytes.find(stand_in); at != std::string::npos; at = bytes.find(stand_in, at)) {
        bytes.replace(at, name.size(), name);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

// A package whose entry claims a small size for a part that inflates far beyond
// it: the size fields of its local header and central directory entry are
// rewritten in the file's bytes.
fs::path with_false_size(const fs::path& path, Parts parts, const std::string& name,
                         std::size_t real_size) {
    // Spaces compress very well, so the file itself stays small while the part inflates to
    // real_size.
    testing::set_part(parts, name, std::string(real_size, ' '));
    testing::write_package(path, parts);
    std::string bytes = testing::read_bytes(path);
    const auto claim_small = [&](const std::string& signature, std::size_t size_offset,
                                 std::size_t name_offset) {
        // The signature bytes may also turn up inside compressed data, so a match counts only if
        // the part's name follows at the right distance.
        for (auto at = bytes.find(signature); at != std::string::npos;
             at = bytes.find(signature, at + 1)) {
            if (bytes.compare(at + name_offset, name.size(), name) == 0) {
                // The field is little-endian: 00 04 00 00 is 0x0400, so the entry claims 1024
                // bytes. The explicit length is needed because the first byte is zero.
                bytes.replace(at + size_offset, 4, std::string("\x00\x04\x00\x00", 4));
            }
        }
    };
    // In a local header the uncompressed size is at offset 22 and the name at 30; in a central
    // directory entry they are at 24 and 46.
    claim_small(std::string("PK\x03\x04", 4), 22, 30);
    claim_small(std::string("PK\x01\x02", 4), 24, 46);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

// Every refusal is one sentence naming the file alone, said once, in Portuguese,
// and nothing is written.
TEST_F(WorkbookTemplateTest, HostileOrBrokenTemplatesAreRefusedWithOneSentence) {
    // Each variant departs from the sample in one respect, so its message can be tied to one
    // cause. The lambdas below capture them by reference and use them later, in the loop.
    auto broken_xml = testing::sample_workbook();
    testing::set_part(broken_xml, "xl/workbook.xml", "<workbook><sheets>");
    auto missing_sheet = testing::sample_workbook();
    testing::remove_part(missing_sheet, "xl/worksheets/sheet1.xml");
    auto no_types = testing::sample_workbook();
    testing::remove_part(no_types, "[Content_Types].xml");
    auto no_sheets = testing::sample_workbook();
    testing::set_part(
        no_sheets, "xl/workbook.xml",
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>)");
    // ZIP keeps both names apart, but part names in this kind of package are compared without
    // regard to case, so they are the same part. The message quotes the later entry.
    auto case_twin = testing::sample_workbook();
    case_twin.emplace_back("XL/Workbook.xml", testing::part_of(case_twin, "xl/workbook.xml"));
    auto bomb = testing::sample_workbook();  // 65 MB of zeros deflate to some 64 kB
    bomb.emplace_back("xl/media/image1.bin", std::string(65 * 1024 * 1024, '\0'));
    // 17 MB of spaces exceed the 16 MB allowed for one part, while the file stays small on disk
    // and the total stays below 64 MB. So neither of the other two limits applies.
    auto big_sheet = testing::sample_workbook();
    testing::set_part(
        big_sheet, "xl/worksheets/sheet1.xml",
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
            std::string(17 * 1024 * 1024, ' ') + "<sheetData/></worksheet>");

    const auto file = [&](const std::string& name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream(dir_.path() / name, std::ios::binary) << bytes;
        return dir_.path() / name;
    };
    const std::string invalid = " não é um livro Excel válido: ";
    struct Case {
        std::string label;
        // A function and not a finished path, because several cases use the name modelo.xlsx and
        // the directory may hold just the file of the current case.
        std::function<fs::path()> make;
        std::string message;
    };
    std::vector<Case> cases = {
        {"not a ZIP", [&] { return file("texto.xlsx", "olá"); },
         "O ficheiro texto.xlsx" + invalid +
             "o conteúdo não é um pacote ZIP, como o de um livro .xlsx."},
        {"empty", [&] { return file("vazio.xlsx", ""); },
         "O ficheiro vazio.xlsx" + invalid + "o ficheiro está vazio ou incompleto."},
        {"old binary workbook", [&] { return file("antigo.xlsx", "\xD0\xCF\x11\xE0 resto"); },
         "O ficheiro antigo.xlsx" + invalid +
             "está no formato antigo .xls, que tem de ser guardado como .xlsx."},
        {"cut short",
         [&] {
             // The first 300 bytes still start like a ZIP but lack the central directory at its
             // end, so the refusal speaks of a damaged package and not of a file that is no ZIP.
             // The whole copy is deleted so that the directory can be empty afterwards.
             fs::path whole = write(testing::sample_workbook(), "inteiro.xlsx");
             fs::path cut = file("cortado.xlsx", testing::read_bytes(whole).substr(0, 300));
             fs::remove(whole);
             return cut;
         },
         "O ficheiro cortado.xlsx" + invalid + "o pacote ZIP está danificado."},
        {"broken XML", [&] { return write(broken_xml); },
         "O ficheiro modelo.xlsx" + invalid + "a parte xl/workbook.xml não é XML bem formado."},
        {"missing sheet part", [&] { return write(missing_sheet); },
         "O ficheiro modelo.xlsx" + invalid +
             "falta a parte xl/worksheets/sheet1.xml da folha DECLARAÇÃO."},
        {"no content types", [&] { return write(no_types); },
         "O ficheiro modelo.xlsx" + invalid + "falta a parte [Content_Types].xml."},
        {"no sheets", [&] { return write(no_sheets); },
         "O ficheiro modelo.xlsx" + invalid + "não tem folhas."},
        {"two entries of one name",
         [&] {
             return with_duplicate(dir_.path() / "modelo.xlsx", testing::sample_workbook(),
                                   "xl/workbook.xml");
         },
         "O ficheiro modelo.xlsx" + invalid + "tem duas partes com o nome xl/workbook.xml."},
        {"two names that differ in case", [&] { return write(case_twin); },
         "O ficheiro modelo.xlsx" + invalid + "tem duas partes com o nome XL/Workbook.xml."},
        {"file too large",
         [&] { return file("grande.xlsx", "PK\x03\x04" + std::string(17 * 1024 * 1024, 'x')); },
         "O ficheiro grande.xlsx é demasiado grande para um livro modelo (mais de 16 MB)."},
        {"content too large", [&] { return write(bomb); },
         "O ficheiro modelo.xlsx é demasiado grande para um livro modelo (mais de 64 MB "
         "descomprimido)."},
        {"a part larger than its entry claims",
         [&] {
             // The part really holds 20 MB but claims 1024 bytes, so a check of the claimed sizes
             // alone would let it pass.
             return with_false_size(dir_.path() / "modelo.xlsx", testing::sample_workbook(),
                                    "xl/worksheets/sheet1.xml", 20 * 1024 * 1024);
         },
         "O ficheiro modelo.xlsx" + invalid + "a parte xl/worksheets/sheet1.xml está danificada."},
        {"filled sheet too large", [&] { return write(big_sheet); },
         "O ficheiro modelo.xlsx" + invalid +
             "a parte xl/worksheets/sheet1.xml é demasiado grande (mais de 16 MB)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::path path = c.make();
        // The refusal may come from the constructor, fill or save_as; the test accepts it from
        // whichever step notices the problem. An exception of another type is not caught here and
        // fails the test.
        try {
            xlsx::WorkbookTemplate book(path);
            book.fill("DECLARAÇÃO", {{"B5", "x"}});
            book.save_as(output());
            ADD_FAILURE() << "accepted";
        } catch (const xlsx::TemplateError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_FALSE(fs::exists(output()));
        // With the input gone, anything left in the directory was put there by the code under
        // test.
        fs::remove(path);
        EXPECT_TRUE(fs::is_empty(dir_.path())) << "a temporary file was left";
    }
}

// A template may hold what the parser takes but a strict reader does not (a
// reference to a control character); the written package is read back before
// it replaces anything.
TEST_F(WorkbookTemplateTest, APackageThatWouldNotReadNeverReplacesTheEarlierFile) {
    Parts parts = testing::sample_workbook();
    std::string sheet = testing::part_of(parts, "xl/worksheets/sheet1.xml");
    // The 8 is the length of <v>7</v>, the value of A6. The test does not fill that cell, so the
    // bad reference is carried over from the template.
    sheet.replace(sheet.find("<v>7</v>"), 8, R"(<is><t>a&#1;b</t></is>)");
    testing::set_part(parts, "xl/worksheets/sheet1.xml", sheet);
    xlsx::WorkbookTemplate book(write(parts));
    book.fill("DECLARAÇÃO", {{"B5", "Maria"}});
    std::ofstream(output()) << "anterior";

    try {
        book.save_as(output());
        ADD_FAILURE() << "saved";
    } catch (const xlsx::TemplateError& e) {
        EXPECT_STREQ(e.what(),
                     "Não foi possível gravar o ficheiro saida.xlsx: a parte "
                     "xl/worksheets/sheet1.xml não ficou legível.");
    }
    EXPECT_EQ(testing::read_bytes(output()), "anterior");
    // The two files are the template and the earlier output; a leftover temporary would be a
    // third.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2);
}

TEST_F(WorkbookTemplateTest, AFailedSaveLeavesTheEarlierFileAndNoTemporary) {
    fs::path model = write(testing::sample_workbook());
    xlsx::WorkbookTemplate book(model);
    book.fill("DECLARAÇÃO", {{"B5", "x"}});
    std::ofstream(output()) << "anterior";
    // fill has already succeeded, so the failure falls in save_as, which needs the template file
    // again.
    fs::remove(model);  // the copy of the template fails

    try {
        book.save_as(output());
        ADD_FAILURE() << "saved";
    } catch (const xlsx::TemplateError& e) {
        EXPECT_STREQ(e.what(),
                     "O ficheiro modelo.xlsx deixou de estar disponível enquanto era preenchido.");
    }
    // The size is that of "anterior", 8 letters. One file is left in the directory, because the
    // template was removed above.
    EXPECT_EQ(fs::file_size(output()), 8u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

// Checks the result with a reader that shares no code with the writer, so a mistake made alike in
// writing and in the pugixml checks would still show.
TEST_F(WorkbookTemplateTest, AnIndependentReaderSeesTheValuesSheetsAndStyles) {
    xlsx::WorkbookTemplate book(write(testing::sample_workbook()));
    book.fill("DECLARAÇÃO", {{"B5", "Maria"}, {"D6", ""}, {"C9", "novo"}});
    book.save_as(output());

    std::string raw = testing::openpyxl_report(output());
    auto report = nlohmann::json::parse(raw);
    // A list of two strings becomes a JSON array, so the order of the sheets is compared too.
    EXPECT_EQ(report["sheets"], (nlohmann::json{"DECLARAÇÃO", "Notas"})) << raw;
    EXPECT_EQ(report["active"], "Notas");
    auto cells = report["cells"]["DECLARAÇÃO"];
    EXPECT_EQ(cells["B5"]["value"], "Maria");
    EXPECT_EQ(cells["B5"]["bold"], true);
    EXPECT_EQ(cells["C9"]["value"], "novo");
    EXPECT_EQ(cells["A5"]["value"], "Nome");
    // The reader may leave D6 out, report it as null or give an empty text, and each is accepted.
    // contains() comes first because subscripting a missing key would add it.
    EXPECT_TRUE(!cells.contains("D6") || cells["D6"]["value"].is_null() ||
                cells["D6"]["value"] == "")
        << cells["D6"];
    EXPECT_EQ(report["cells"]["Notas"]["A1"]["value"], "Canários");
    // openpyxl returns a formula as its text with a leading equals sign, so this shows that the
    // other sheet still has the formula and not just its result.
    EXPECT_EQ(report["cells"]["Notas"]["A2"]["value"], "=LEN(A1)");
}

}  // namespace
}  // namespace plumaris
