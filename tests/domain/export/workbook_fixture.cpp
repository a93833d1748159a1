/*
 * Builds small spreadsheet packages in memory as ordered lists of part names and contents, writes
 * them to disk as ZIP files with libzip and reads such files back into a map. The XML constants
 * form one workbook whose parts refer to each other by relationship id, string index, style index
 * and sheet id, so a change to one may need a change to another. package() fills the markers in
 * two of them to make the plain, macro-enabled and template variants, which tests can alter before
 * writing. Further functions hand a file to a Python script and return what it prints.
 */
#include "workbook_fixture.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <array>
#include <cstdio>
#include <memory>

namespace plumaris::testing {

namespace fs = std::filesystem;

namespace {

// package() fills both markers. %BIN% leaves room for the Default entry of .bin parts, and %MAIN%
// takes the content type that tells a plain workbook, a macro-enabled one and a template apart.
const char* CONTENT_TYPES =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>%BIN%<Override PartName="/xl/workbook.xml" ContentType="%MAIN%"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/><Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)";

const char* ROOT_RELS =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";

// activeTab counts from zero, so 1 makes "Notas" active although "DECLARAÇÃO" comes first. The
// relationships namespace has the prefix rel instead of the usual r, so code that looks for a
// literal r:id finds nothing here.
const char* WORKBOOK =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><bookViews><workbookView activeTab="1"/></bookViews><sheets><sheet name="DECLARAÇÃO" sheetId="1" rel:id="rId1"/><sheet name="Notas" sheetId="2" rel:id="rId2"/></sheets></workbook>)";

// The sheet targets come in two forms: sheet1.xml is relative to xl/, while sheet2.xml is given as
// an absolute path from the package root. Both have to resolve to the names package() lists, which
// have no leading slash.
const char* WORKBOOK_RELS =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>%VBA%</Relationships>)";

// Rows 5, 6 and 10 exist, so rows 7 to 9 must be inserted between them.
const char* SHEET1 =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" xmlns:x14="http://schemas.microsoft.com/office/spreadsheetml/2009/9/main" mc:Ignorable="x14"><dimension ref="A1:D10"/><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="5" spans="1:4"><c r="A5" t="s"><v>1</v></c><c r="B5" s="1" t="s"><v>2</v></c></row><row r="6"><c r="A6"><v>7</v></c><c r="D6"><f>1+1</f><v>2</v></c></row><row r="10"><c r="A10" t="s"><v>1</v></c></row></sheetData><extLst><ext uri="{CCE6A557-97BC-4b89-ADB6-D9C93CAAB3DF}"><x14:dataValidations count="1" xmlns:xm="http://schemas.microsoft.com/office/excel/2006/main"><x14:dataValidation type="list" allowBlank="1"><x14:formula1><xm:f>Notas!$A$1:$A$2</xm:f></x14:formula1><xm:sqref>B6</xm:sqref></x14:dataValidation></x14:dataValidations></ext></extLst></worksheet>)";

// A1 shows shared string 3, "Canários", and its 8 characters are the stored result of the formula
// in A2.
const char* SHEET2 =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="s"><v>3</v></c></row><row r="2"><c r="A2"><f>LEN(A1)</f><v>8</v></c></row></sheetData></worksheet>)";

// Cells refer to these texts by position from zero, so inserting one in the middle shifts the
// others. The count of 5 is the number of references from both sheets: A5 and A10 share "Nome",
// which leaves 4 unique texts.
const char* SHARED_STRINGS =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="5" uniqueCount="4"><si><t>Declaração de cedência</t></si><si><t>Nome</t></si><si><t>Escreva aqui</t></si><si><t>Canários</t></si></sst>)";

// Cell style 1 is the second xf of cellXfs and picks font 1, the bold one. B5 of the first sheet
// has s="1", so a lost style attribute shows up as lost bold.
const char* STYLES =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="2"><font><sz val="11"/><name val="Calibri"/></font><font><b/><sz val="11"/><name val="Calibri"/></font></fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills><borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs><cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";

// Here i is the sheet id: D6 is the formula of sheet 1 and A2 the one of sheet 2.
const char* CALC_CHAIN =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="D6" i="1"/><c r="A2" i="2"/></calcChain>)";

// Takes the text by value, so the constants stay as they are, and replaces the first occurrence
// alone. The marker must be present: otherwise find returns npos and replace throws
// std::out_of_range.
std::string replaced(std::string text, const std::string& marker, const std::string& value) {
    text.replace(text.find(marker), marker.size(), value);
    return text;
}

// main_type becomes the content type of xl/workbook.xml. with_macros adds the macro parts together
// with the entries that declare and link them, so the package is consistent in either case.
Parts package(const std::string& main_type, bool with_macros) {
    // The marker is replaced with or without macros, since a leftover %BIN% would be stray text
    // inside the XML.
    std::string bin =
        with_macros
            ? R"(<Default Extension="bin" ContentType="application/vnd.ms-office.vbaProject"/>)"
            : "";
    std::string vba =
        with_macros
            ? R"(<Relationship Id="rId9" Type="http://schemas.microsoft.com/office/2006/relationships/vbaProject" Target="vbaProject.bin"/>)"
            : "";
    Parts parts = {
        {"[Content_Types].xml",
         replaced(replaced(CONTENT_TYPES, "%BIN%", bin), "%MAIN%", main_type)},
        {"_rels/.rels", ROOT_RELS},
        {"xl/workbook.xml", WORKBOOK},
        {"xl/_rels/workbook.xml.rels", replaced(WORKBOOK_RELS, "%VBA%", vba)},
        {"xl/worksheets/sheet1.xml", SHEET1},
        {"xl/worksheets/sheet2.xml", SHEET2},
        {"xl/sharedStrings.xml", SHARED_STRINGS},
        {"xl/styles.xml", STYLES},
        {"xl/calcChain.xml", CALC_CHAIN},
    };
    // The project has a relationships part of its own, which leads to the signature. The
    // workbook's relationships do not mention the signature, so code that drops the macros has to
    // follow this second step to find it.
    if (with_macros) {
        // The length counts four bytes and the seven characters of " macros", 11 in all.
        parts.emplace_back("xl/vbaProject.bin", std::string("\xD0\xCF\x11\xE0 macros", 11));
        parts.emplace_back("xl/_rels/vbaProject.bin.rels",
                           R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.microsoft.com/office/2006/relationships/vbaProjectSignature" Target="vbaProjectSignature.bin"/></Relationships>)");
        parts.emplace_back("xl/vbaProjectSignature.bin", "signature");
    }
    return parts;
}

}  // namespace

Parts sample_workbook() {
    return package("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml",
                   false);
}

Parts sample_macro_workbook() {
    return package("application/vnd.ms-excel.sheet.macroEnabled.main+xml", true);
}

Parts sample_template_workbook() {
    return package("application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml",
                   false);
}

// Returns a copy of the first part with this name. A missing one fails the running test without
// stopping it, and the caller goes on with an empty string.
std::string part_of(const Parts& parts, const std::string& name) {
    for (const auto& [part, data] : parts) {
        if (part == name) {
            return data;
        }
    }
    ADD_FAILURE() << "no part " << name;
    return {};
}

// Overwrites the first match in place, so the part keeps its position in the package, and appends
// a part whose name is new.
void set_part(Parts& parts, const std::string& name, const std::string& data) {
    for (auto& [part, old] : parts) {
        if (part == name) {
            old = data;
            return;
        }
    }
    parts.emplace_back(name, data);
}

// Does nothing when the name is absent. References from other parts stay, which is how a test gets
// a sheet that is listed but has no part.
void remove_part(Parts& parts, const std::string& name) {
    std::erase_if(parts, [&](const auto& p) { return p.first == name; });
}

// A failed ASSERT returns from this function alone, so the calling test goes on.
void write_package(const fs::path& path, const Parts& parts) {
    int code = 0;
    // ZIP_TRUNCATE drops what an existing file held, so writing to the same path twice does not
    // mix the parts of two packages.
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, data] : parts) {
        // The final 0 tells libzip not to free the buffer. It reads the data in zip_close, so
        // parts must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
        zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    }
    ASSERT_EQ(zip_close(za), 0);
}

// The map loses the order of the entries, and of two with one name the later wins. Subscripting it
// with a missing name adds an empty string, so a test for absence has to use count().
std::map<std::string, std::string> read_package(const fs::path& path) {
    std::map<std::string, std::string> parts;
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &code);
    // ASSERT cannot be used in a function that returns a value, hence the EXPECT followed by a
    // separate check.
    EXPECT_NE(za, nullptr) << path;
    if (!za) {
        return parts;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, i, 0, &st);
        std::string data(st.size, '\0');
        zip_file_t* f = zip_fopen_index(za, i, 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        parts[st.name] = data;
    }
    zip_discard(za);
    return parts;
}

namespace {

// Runs one of the reader scripts beside these tests on a file; the paths are
// the tests' own temporary ones.
std::string run_reader(const char* script, const fs::path& file) {
    // The quotes keep a path with spaces in one piece. 2>&1 adds Python's error messages to the
    // returned text, so a failing script can be diagnosed from it.
    std::string command = std::string("/usr/bin/python3 '") + PLUMARIS_EXPORT_TEST_DIR + "/" +
                          script + "' '" + file.string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string output;
    std::array<char, 4096> buffer;
    // fread returns 0 at the end of the output, which ends the loop; a shorter read is appended
    // with its actual length.
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) {
        output.append(buffer.data(), got);
    }
    return output;
}

}  // namespace

std::string openpyxl_report(const fs::path& workbook) {
    return run_reader("read_workbook.py", workbook);
}

std::string openpyxl_table(const fs::path& workbook) {
    return run_reader("read_table.py", workbook);
}

std::string python_csv_rows(const fs::path& csv_file) {
    return run_reader("read_csv.py", csv_file);
}

}  // namespace plumaris::testing
