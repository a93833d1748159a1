/*
 * Turns tables into a new .xlsx package, built wholly in memory as XML texts keyed by part name,
 * then zipped into a temporary file, read back and moved onto the target. write_tables drives it:
 * names are checked first, a SheetBuilder makes each sheet and notes every cell it emits, and the
 * workbook part comes last because it needs the sheets' ranges. After zipping, check_written
 * compares the parts and the noted cells with what the file gives back, and only then is the
 * temporary committed. A sheet's position ties the parts together: sheet number, relationship id
 * and sheetId count from 1, while activeTab and localSheetId count from 0.
 */
#include "domain/xlsx/workbook_writer.h"

#include <pugixml.hpp>

#include <charconv>
#include <chrono>
#include <map>
#include <stdexcept>
#include <system_error>

#include "domain/files/export_temporary.h"
#include "domain/files/file_error.h"
#include "domain/files/zip_archive.h"
#include "domain/xlsx/package_xml.h"
#include "domain/xlsx/sheet_cells.h"
#include "domain/xlsx/template_package.h"
#include "util/errors.h"
#include "util/path_text.h"
#include "util/validation.h"

namespace plumaris::xlsx {

namespace fs = std::filesystem;

namespace {

constexpr const char* MAIN_NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// The part of the sheet at that position (from 1).
std::string sheet_part(std::size_t number) {
    return "xl/worksheets/sheet" + std::to_string(number) + ".xml";
}

// The worksheets, the workbook and the styles each need an Override, since the Default for "xml"
// would declare them as mere application/xml. The count must be the one given to workbook_rels, or
// a sheet would be linked but not declared.
std::string content_types(std::size_t sheets) {
    std::string types =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)";
    for (std::size_t i = 1; i <= sheets; ++i) {
        // Part names here are absolute, so the literal supplies the leading slash that sheet_part
        // leaves out: sheet 1 becomes "/xl/worksheets/sheet1.xml".
        types +=
            R"(<Override PartName="/)" + sheet_part(i) +
            R"(" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)";
    }
    return types +
           R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
           R"(</Types>)";
}

constexpr const char* PACKAGE_RELS =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// The sheets are rId1 … rIdN, the styles the one after them.
std::string workbook_rels(std::size_t sheets) {
    std::string rels =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (std::size_t i = 1; i <= sheets; ++i) {
        // Targets are relative to xl/, so "worksheets/sheet1.xml" is the part that sheet_part(1)
        // spells in full. The two spellings must change together.
        rels +=
            R"(<Relationship Id="rId)" + std::to_string(i) +
            R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet)" +
            std::to_string(i) + R"(.xml"/>)";
    }
    // With two sheets the styles get rId3. workbook_part refers only to the sheets' ids, so this
    // one just has to differ from them.
    return rels + R"(<Relationship Id="rId)" + std::to_string(sheets + 1) +
           R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
           R"(</Relationships>)";
}

// The cell formats, by position: the plain one, the header's bold, whole
// numbers, money with two decimals and the date as a Portuguese reader writes it.
enum Style { PLAIN = 0, HEADER = 1, WHOLE = 2, MONEY = 3, DATE = 4 };

// The five xf entries of cellXfs stand in the order of the Style enum, because a cell's "s"
// attribute is a position in that list. A new format goes at the end, with its enum value and the
// count attribute raised to match. Formats 1 and 4 are built in; 164 is the one defined in numFmts
// above.
constexpr const char* STYLES =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="dd/mm/yyyy"/></numFmts>)"
    R"(<fonts count="2"><font><sz val="11"/><name val="Calibri"/><family val="2"/></font>)"
    R"(<font><b/><sz val="11"/><name val="Calibri"/><family val="2"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
    R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="5">)"
    R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>)"
    R"(<xf numFmtId="1" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="4" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(</cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
    R"(</styleSheet>)";

// A cell as the sheet holds it, written and read back alike.
struct WrittenCell {
    std::string ref;
    std::string type;  // "inlineStr", or "" for a number
    // For a text this is the escaped form that stands in the file, not the text the table gave.
    std::string value;
    bool operator==(const WrittenCell&) const = default;
};

std::string number_text(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The style follows the column, not the cell: a text that lands in a money column still carries
// the money style.
int style_of(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::whole:
            return WHOLE;
        case ColumnKind::money:
            return MONEY;
        case ColumnKind::date:
            return DATE;
        case ColumnKind::text:
            break;
    }
    return PLAIN;
}

// The number a cell holds, or nothing when it is written as text.
std::optional<double> number_of(const Cell& cell, ColumnKind kind) {
    if (const auto* number = std::get_if<double>(&cell)) {
        // A number in a text column is refused here, so that text_of writes its digits as a text.
        // In a date column a number passes unchanged, as a day count already.
        return kind == ColumnKind::text ? std::nullopt : std::optional<double>(*number);
    }
    // Only a date column converts text. "12,5" in a money column falls through to nothing and is
    // written as text, as is a date text that date_serial does not take.
    if (const auto* text = std::get_if<std::string>(&cell); text && kind == ColumnKind::date) {
        return date_serial(*text);
    }
    return std::nullopt;
}

std::string text_of(const Cell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) {
        return *text;
    }
    if (const auto* number = std::get_if<double>(&cell)) {
        return number_text(*number);
    }
    return {};
}

// An empty string counts as no cell, just like monostate, so add_row neither writes it nor notes
// it for the later comparison.
bool is_empty(const Cell& cell) {
    const auto* text = std::get_if<std::string>(&cell);
    return std::holds_alternative<std::monostate>(cell) || (text && text->empty());
}

// The text is stored inside the cell itself, which is why the package has no shared strings part.
void add_text(pugi::xml_node cell, const std::string& text) {
    cell.append_attribute("t") = "inlineStr";
    pugi::xml_node t = cell.append_child("is").append_child("t");
    const std::string escaped = escape_cell_text(text);
    // Without xml:space="preserve" a spreadsheet may trim the blanks at the ends of the text or
    // lose its line breaks.
    if (!escaped.empty() && (escaped.front() == ' ' || escaped.back() == ' ' ||
                             escaped.find('\n') != std::string::npos)) {
        t.append_attribute("xml:space") = "preserve";
    }
    t.text().set(escaped.c_str());
}

// Holds the table by reference, so the table must outlive the builder. Call build() once, and
// before written(): it adds to written_ without clearing it, so a second call would list every
// cell twice. range() depends on the table alone and can be called at any time.
class SheetBuilder {
  public:
    explicit SheetBuilder(const Table& table) : table_(table) {}

    std::string build() {
        pugi::xml_document doc;
        auto declaration = doc.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        declaration.append_attribute("standalone") = "yes";
        pugi::xml_node sheet = doc.append_child("worksheet");
        sheet.append_attribute("xmlns") = MAIN_NS;
        // The children of worksheet have a fixed order in the format: dimension, sheetViews, cols,
        // sheetData, autoFilter. Anything new must be inserted at its own place, not simply
        // appended.
        sheet.append_child("dimension").append_attribute("ref") = range().c_str();
        add_view(sheet);
        add_columns(sheet);
        pugi::xml_node data = sheet.append_child("sheetData");
        add_row(data, 1, header_cells(), true);
        for (std::size_t i = 0; i < table_.rows.size(); ++i) {
            // Row 1 is the header, so rows[0] goes to row 2.
            add_row(data, static_cast<int>(i) + 2, table_.rows[i], false);
        }
        sheet.append_child("autoFilter").append_attribute("ref") = range().c_str();
        return serialize(doc);
    }

    const std::vector<WrittenCell>& written() const { return written_; }

    // "A1:I12": the header and every row.
    std::string range() const {
        // At least one column is assumed, so a table without columns still gives a valid
        // reference, "A1:A1" when it has no rows either. Nine columns and eleven rows give row 12,
        // column I.
        const int last_column = std::max<int>(1, static_cast<int>(table_.columns.size()));
        return "A1:" + format_cell_ref({static_cast<int>(table_.rows.size()) + 1, last_column});
    }

  private:
    std::vector<Cell> header_cells() const {
        std::vector<Cell> cells;
        for (const Column& column : table_.columns) {
            cells.emplace_back(column.heading);
        }
        return cells;
    }

    // The header row stays in sight while the records scroll.
    static void add_view(pugi::xml_node sheet) {
        pugi::xml_node view = sheet.append_child("sheetViews").append_child("sheetView");
        view.append_attribute("tabSelected") = "1";
        view.append_attribute("workbookViewId") = "0";
        pugi::xml_node pane = view.append_child("pane");
        // In a frozen pane ySplit counts rows: one row stays fixed and the scrolling part starts
        // at A2.
        pane.append_attribute("ySplit") = "1";
        pane.append_attribute("topLeftCell") = "A2";
        pane.append_attribute("activePane") = "bottomLeft";
        pane.append_attribute("state") = "frozen";
        pugi::xml_node selection = view.append_child("selection");
        selection.append_attribute("pane") = "bottomLeft";
        selection.append_attribute("activeCell") = "A2";
        selection.append_attribute("sqref") = "A2";
    }

    void add_columns(pugi::xml_node sheet) const {
        // The format does not allow a cols element without a col in it, so it is left out
        // altogether.
        if (table_.columns.empty()) {
            return;
        }
        pugi::xml_node cols = sheet.append_child("cols");
        for (std::size_t i = 0; i < table_.columns.size(); ++i) {
            pugi::xml_node col = cols.append_child("col");
            const std::string index = std::to_string(i + 1);
            col.append_attribute("min") = index.c_str();
            col.append_attribute("max") = index.c_str();
            col.append_attribute("width") = number_text(table_.columns[i].width).c_str();
            col.append_attribute("customWidth") = "1";
        }
    }

    // Writes one row and notes each cell in written_ with exactly the strings put in the XML, in
    // the order cells_read will meet them. Any change to how a cell is written must be made to its
    // note too, or check_written refuses the file.
    void add_row(pugi::xml_node data, int number, const std::vector<Cell>& cells, bool header) {
        pugi::xml_node row = data.append_child("row");
        row.append_attribute("r") = number;
        // Cells beyond the last column are dropped, as they have no kind; a shorter row just ends
        // early.
        const std::size_t count = std::min(cells.size(), table_.columns.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (is_empty(cells[i])) {
                // A skipped cell leaves a gap that the references make plain: a row 3 of "a",
                // nothing, "b" writes A3 and C3.
                continue;
            }
            // Headings are always text, so one that looks like a date above a date column is not
            // turned into a number.
            const ColumnKind kind = header ? ColumnKind::text : table_.columns[i].kind;
            const std::string ref = format_cell_ref({number, static_cast<int>(i) + 1});
            pugi::xml_node cell = row.append_child("c");
            cell.append_attribute("r") = ref.c_str();
            const int style = header ? HEADER : style_of(kind);
            // A cell without "s" takes format 0, which is PLAIN.
            if (style != PLAIN) {
                cell.append_attribute("s") = style;
            }
            if (const auto number_value = number_of(cells[i], kind)) {
                const std::string value = number_text(*number_value);
                cell.append_child("v").text().set(value.c_str());
                written_.push_back({ref, "", value});
            } else {
                const std::string text = text_of(cells[i]);
                add_text(cell, text);
                // Noted in escaped form because cells_read returns the stored text without undoing
                // the escapes.
                written_.push_back({ref, "inlineStr", escape_cell_text(text)});
            }
        }
    }

    const Table& table_;
    std::vector<WrittenCell> written_;
};

// 'Finanças 2025' as a formula names it, its quotes doubled.
std::string quoted_sheet(const std::string& name) {
    std::string quoted = "'";
    for (char c : name) {
        quoted += c;
        // A sheet named D'Ouro becomes 'D''Ouro'; a single quote left alone would end the name
        // early.
        if (c == '\'') {
            quoted += '\'';
        }
    }
    return quoted + "'";
}

// The filter's range as spreadsheet programs keep it, "$A$1:$I$12".
std::string fixed_range(const std::string& range) {
    std::string fixed = "$";
    for (std::size_t i = 0; i < range.size(); ++i) {
        const char c = range[i];
        if (c == ':') {
            fixed += ":$";
            continue;
        }
        fixed += c;
        const bool letter = c >= 'A' && c <= 'Z';
        const bool digit_next = i + 1 < range.size() && range[i + 1] >= '0' && range[i + 1] <= '9';
        // The dollar goes in only where the letters end, so "AB7" becomes "$AB$7" and not
        // "$A$B$7".
        if (letter && digit_next) {
            fixed += '$';
        }
    }
    return fixed;
}

// The sheets in the order given, the first one active; each with its filter.
std::string workbook_part(const std::vector<Table>& tables,
                          const std::vector<std::string>& ranges) {
    pugi::xml_document doc;
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    declaration.append_attribute("standalone") = "yes";
    pugi::xml_node book = doc.append_child("workbook");
    book.append_attribute("xmlns") = MAIN_NS;
    book.append_attribute("xmlns:r") =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    book.append_child("bookViews").append_child("workbookView").append_attribute("activeTab") = 0;
    // Both lists are created before the loop so that sheets stands before definedNames, the order
    // the format asks for, while the loop fills them side by side.
    pugi::xml_node sheets = book.append_child("sheets");
    pugi::xml_node names = book.append_child("definedNames");
    for (std::size_t i = 0; i < tables.size(); ++i) {
        pugi::xml_node sheet = sheets.append_child("sheet");
        sheet.append_attribute("name") = tables[i].sheet_name.c_str();
        sheet.append_attribute("sheetId") = static_cast<unsigned>(i + 1);
        // Must match the ids workbook_rels gives, rId1 for the first table, or the sheet would
        // open another part or none.
        sheet.append_attribute("r:id") = ("rId" + std::to_string(i + 1)).c_str();
        pugi::xml_node name = names.append_child("definedName");
        // The hidden name under which spreadsheet programs keep a sheet's filter range. Every
        // sheet can have its own under the same name because localSheetId, counted from 0, limits
        // it to that sheet.
        name.append_attribute("name") = "_xlnm._FilterDatabase";
        name.append_attribute("localSheetId") = static_cast<unsigned>(i);
        name.append_attribute("hidden") = 1;
        name.text().set(
            (quoted_sheet(tables[i].sheet_name) + "!" + fixed_range(ranges[i])).c_str());
    }
    return serialize(doc);
}

void check_sheet_name(const std::string& name) {
    if (name.empty() || name.size() > 31 || name.find_first_of("[]:*?/\\") != std::string::npos) {
        throw std::invalid_argument("sheet name " + name + " is no worksheet name");
    }
}

void write_package(const fs::path& temporary, const std::map<std::string, std::string>& parts) {
    archive::write_single_file_archive(temporary, std::nullopt, "", 0);
    archive::Editor editor(temporary);
    for (const auto& [name, data] : parts) {
        editor.replace(name, data);
    }
    editor.commit();
}

// The cells of the written sheet, as a reader finds them.
std::vector<WrittenCell> cells_read(const pugi::xml_document& sheet) {
    std::vector<WrittenCell> cells;
    const pugi::xml_node data = child(child(sheet, "worksheet"), "sheetData");
    for (pugi::xml_node row = data.first_child(); row; row = row.next_sibling()) {
        for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
            const std::string type = cell.attribute("t").value();
            // A number has no "t" attribute, so its type reads as "", the same as in its
            // WrittenCell. Cells are compared in file order, row by row and left to right.
            const std::string value = type == "inlineStr"
                                          ? child(child(cell, "is"), "t").text().get()
                                          : child(cell, "v").text().get();
            cells.push_back({cell.attribute("r").value(), type, value});
        }
    }
    return cells;
}

// Every part of the written file read back: well formed, and the sheet holding
// exactly the cells meant.
void check_written(const fs::path& temporary, const fs::path& target,
                   const std::map<std::string, std::string>& parts,
                   const std::vector<std::vector<WrittenCell>>& meant) {
    const auto refuse = [&](const std::string& reason) {
        throw TemplateError("Não foi possível gravar o ficheiro " + utf8_of(target.filename()) +
                            ": " + reason + ".");
    };
    try {
        const TemplatePackage written(temporary);
        for (const auto& [name, data] : parts) {
            const std::string read = written.read(name);
            check_well_formed(name, read);
            if (read != data) {
                // Compares the part character for character, which shows that the archive kept
                // what was built. It says nothing on whether the XML built was right.
                refuse("a parte " + name + " não ficou como foi escrita");
            }
        }
        for (std::size_t i = 0; i < meant.size(); ++i) {
            const std::string part = sheet_part(i + 1);
            const auto sheet = parse_part(part, written.read(part));
            // Catches what the comparison above cannot: a text that was stored faithfully but that
            // parsing turns into something else than the cell meant.
            if (cells_read(*sheet) != meant[i]) {
                refuse("as células lidas de novo não são as que foram escritas");
            }
        }
    } catch (const TemplateFault& e) {
        refuse(e.what());
    } catch (const archive::ZipError&) {
        refuse("o livro escrito não ficou legível");
    }
}

}  // namespace

std::optional<double> date_serial(const std::string& iso_date) {
    const std::string text = validation::clean_text(iso_date);
    // Only a cleaned text of ten characters, the length of "2025-03-01", goes on to the parser.
    if (text.size() != 10) {
        return std::nullopt;
    }
    std::optional<Day> date;
    try {
        date = validation::parse_iso_date(text);
    } catch (const ValidationError&) {
        // A text that is no date is not an error here: number_of passes the nothing on, and the
        // cell is written as the text it is.
        return std::nullopt;
    }
    using namespace std::chrono;
    if (!date || date->calendar() < year_month_day{year(1900), March, day(1)}) {
        return std::nullopt;
    }
    // 1 March 1900 gives 61 and 1 January 2000 gives 36526. Counting from 30 December, not 31,
    // makes up for the extra day that spreadsheets count in February 1900.
    const auto days = date->days() - sys_days(year_month_day{year(1899), December, day(30)});
    return static_cast<double>(days.count());
}

void write_table(const fs::path& target, const Table& table) {
    write_tables(target, {table});
}

void write_tables(const fs::path& target, const std::vector<Table>& tables) {
    if (tables.empty()) {
        throw std::invalid_argument("a workbook needs a sheet");
    }
    // All names are checked before the folder is made or a file written, so a bad name leaves the
    // disk untouched.
    for (std::size_t i = 0; i < tables.size(); ++i) {
        check_sheet_name(tables[i].sheet_name);
        for (std::size_t j = 0; j < i; ++j) {
            if (tables[j].sheet_name == tables[i].sheet_name) {
                throw std::invalid_argument("two sheets named " + tables[i].sheet_name);
            }
        }
    }
    // A bare file name has no parent, and there is then no folder to make. The error_code form
    // lets a refusal be reported against the target through throw_write_error.
    if (target.has_parent_path()) {
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        if (error) {
            throw_write_error(target, error);
        }
    }
    std::map<std::string, std::string> parts = {
        {"[Content_Types].xml", content_types(tables.size())},
        {"_rels/.rels", PACKAGE_RELS},
        {"xl/_rels/workbook.xml.rels", workbook_rels(tables.size())},
        {"xl/styles.xml", STYLES},
    };
    std::vector<std::string> ranges;
    std::vector<std::vector<WrittenCell>> meant;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        SheetBuilder sheet(tables[i]);
        // build() has to come before written(), which it fills; the notes are copied into meant
        // because the builder ends with this turn of the loop.
        parts[sheet_part(i + 1)] = sheet.build();
        ranges.push_back(sheet.range());
        meant.push_back(sheet.written());
    }
    parts["xl/workbook.xml"] = workbook_part(tables, ranges);
    ExportTemporary temporary(target);
    try {
        write_package(temporary.path(), parts);
    } catch (const archive::ZipError&) {
        // The archive error is reported as a general I/O error, whereas a file system error below
        // keeps its own code.
        throw_write_error(target, std::make_error_code(std::errc::io_error));
    } catch (const fs::filesystem_error& e) {
        throw_write_error(target, e.code());
    }
    // Stays outside the try, so its TemplateError reaches the caller as it is, and before
    // commit(), so a file that fails the check never takes the target's place.
    check_written(temporary.path(), target, parts, meant);
    temporary.commit();
}

}  // namespace plumaris::xlsx
