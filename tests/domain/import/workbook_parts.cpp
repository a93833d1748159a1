/*
 * Builds the parts of an .xlsx package as strings and zips them into a file. workbook_parts ties
 * the parts together by relationship ids: the package points to the workbook, and the workbook to
 * its sheets, shared strings and styles. Its result is plain data, so a test can change, drop or
 * add parts before it hands them to write_package. Texts go into the XML exactly as given, which
 * also lets a test pass in malformed sheet data.
 */
#include "workbook_parts.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace plumaris::testing {

namespace {

// The three names are not interchangeable: MAIN_NS is for the workbook, sheet, string and style
// elements, REL_NS for the `r:id` attribute and the relationship types, PACKAGE_REL_NS for the
// root of the .rels parts.
constexpr const char* MAIN_NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* REL_NS =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* PACKAGE_REL_NS =
    "http://schemas.openxmlformats.org/package/2006/relationships";

// `target` is relative to the folder of the part that owns the relationships: `xl/workbook.xml`
// from the package root, but `worksheets/sheet1.xml` from the workbook inside `xl`.
std::string rel(const std::string& id, const std::string& type, const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + REL_NS + "/" + type + "\" Target=\"" +
           target + "\"/>";
}

}  // namespace

Parts workbook_parts(const std::vector<SheetPart>& sheets,
                     const std::vector<std::string>& shared_strings,
                     const std::vector<int>& cell_formats,
                     const std::vector<std::pair<int, std::string>>& custom_formats,
                     const std::string& workbook_pr) {
    Parts parts;
    std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
    parts.emplace_back("[Content_Types].xml", types);
    parts.emplace_back("_rels/.rels",
                       std::string("<?xml version=\"1.0\"?><Relationships xmlns=\"") +
                           PACKAGE_REL_NS + "\">" +
                           rel("rId1", "officeDocument", "xl/workbook.xml") + "</Relationships>");
    // The explicit std::string starts the chain because two C strings cannot be joined with `+`.
    std::string workbook = std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") + MAIN_NS +
                           "\" xmlns:r=\"" + REL_NS + "\"><workbookPr " + workbook_pr +
                           "/><sheets>";
    std::string rels =
        std::string("<?xml version=\"1.0\"?><Relationships xmlns=\"") + PACKAGE_REL_NS + "\">";
    // Position i gives the sheet id, the relationship id and the file name the same number, i + 1,
    // so the first sheet is `rId1` in both the workbook and its relationships. Sheets keep the
    // order of the vector.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        workbook +=
            "<sheet name=\"" + sheets[i].name + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += rel("rId" + n, "worksheet", "worksheets/sheet" + n + ".xml");
        parts.emplace_back("xl/worksheets/sheet" + n + ".xml",
                           std::string("<?xml version=\"1.0\"?><worksheet xmlns=\"") + MAIN_NS +
                               "\"><sheetData>" + sheets[i].sheet_data +
                               "</sheetData></worksheet>");
    }
    // The letter suffixes cannot collide with the numbered sheet ids. Both parts are written even
    // when their lists are empty, so these targets exist.
    rels += rel("rIdS", "sharedStrings", "sharedStrings.xml") +
            rel("rIdT", "styles", "styles.xml") + "</Relationships>";
    parts.emplace_back("xl/workbook.xml", workbook + "</sheets></workbook>");
    parts.emplace_back("xl/_rels/workbook.xml.rels", rels);
    std::string sst = std::string("<?xml version=\"1.0\"?><sst xmlns=\"") + MAIN_NS + "\">";
    for (const auto& item : shared_strings) {
        sst += "<si>" + item + "</si>";
    }
    parts.emplace_back("xl/sharedStrings.xml", sst + "</sst>");
    std::string styles =
        std::string("<?xml version=\"1.0\"?><styleSheet xmlns=\"") + MAIN_NS + "\"><numFmts>";
    for (const auto& [id, code] : custom_formats) {
        styles += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + code + "\"/>";
    }
    styles += "</numFmts><cellXfs>";
    // The position in this list is what a cell's `s` attribute refers to, so the order of
    // `cell_formats` must be kept.
    for (int id : cell_formats) {
        styles += "<xf numFmtId=\"" + std::to_string(id) + "\"/>";
    }
    parts.emplace_back("xl/styles.xml", styles + "</cellXfs></styleSheet>");
    return parts;
}

// Returns void because the fatal assertions need it, so a caller learns of a failure only through
// the test's result.
void write_package(const std::filesystem::path& path, const Parts& parts) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, data] : parts) {
        // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so
        // `parts` must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(za, data.data(), data.size(), 0);
        zip_file_add(za, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    // The archive is written here, so a failure to write the file shows up at this point.
    ASSERT_EQ(zip_close(za), 0);
}

}  // namespace plumaris::testing
