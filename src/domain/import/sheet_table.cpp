/*
 * Turns one worksheet of an .xlsx package into an ImportTable of text cells. The Workbook
 * constructor settles the structure first: it checks the file and its leading bytes, opens the ZIP
 * package and follows relationships from the package root to the workbook, its sheets, its shared
 * strings and its styles. A request for a table then picks a sheet, loads the strings and date
 * styles, and walks the rows, because cells refer to both by index. The two free functions build a
 * Workbook for one call and drop it afterwards, so nothing is kept between reads.
 */
#include "domain/import/sheet_table.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "domain/files/zip_archive.h"
#include "domain/import/import_values.h"
#include "domain/import/number_formats.h"
#include "domain/import/source_file.h"
#include "domain/xlsx/package_xml.h"
#include "util/errors.h"
#include "util/path_text.h"
#include "util/utf8.h"

namespace plumaris::bird_import {

namespace fs = std::filesystem;

namespace {

using xlsx::child;
using xlsx::local_name;

// Keeps a cell that holds a blank alone ("<t> </t>") and nothing else of the
// white space between elements.
constexpr unsigned PARSE_FLAGS = pugi::parse_default | pugi::parse_ws_pcdata_single;

// A part read and parsed; the text is the document's buffer.
struct Part {
    // Declared before the document so that it is destroyed after it, as the parsed nodes point
    // into this text. It must not be changed or moved once parsed.
    std::string data;
    pugi::xml_document doc;
};

// A worksheet's name as the workbook lists it, with the package part its relationship leads to.
struct SheetEntry {
    std::string name;
    std::string part;
};

// The element children of a node with this local name, one after another.
template <class Visit>
void for_each_child(pugi::xml_node parent, std::string_view name, Visit visit) {
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && local_name(n) == name) {
            visit(n);
        }
    }
}

// The text of a string item (<si> or <is>): its <t>, or the <t> of each of its
// runs; the phonetic guides of East Asian text are no part of it.
std::string string_item_text(pugi::xml_node item) {
    std::string text;
    for (pugi::xml_node n = item.first_child(); n; n = n.next_sibling()) {
        const std::string_view name = local_name(n);
        if (name == "t") {
            text += n.text().get();
        } else if (name == "r") {
            text += child(n, "t").text().get();
        }
    }
    // Escapes are read back only once the runs are joined, so one that is split between two runs
    // is still whole here.
    return unescape_cell_text(text);
}

// "B5" -> 2; 0 when the reference has no column letters.
std::size_t column_of(const char* reference) {
    // Base 26 with A as 1 and no zero digit: "AB12" gives 1, then 1 * 26 + 2 = 28, and the first
    // digit ends the loop.
    std::size_t column = 0;
    for (const char* c = reference; *c; ++c) {
        if (*c >= 'A' && *c <= 'Z') {
            column = column * 26 + static_cast<std::size_t>(*c - 'A' + 1);
        } else if (*c >= 'a' && *c <= 'z') {
            column = column * 26 + static_cast<std::size_t>(*c - 'a' + 1);
        } else {
            break;
        }
        // Stops a long run of letters before the number can overflow. With 0 the caller treats the
        // cell as one without a reference.
        if (column > 100000) {
            return 0;
        }
    }
    return column;
}

// The way back from column_of, for messages. 28 gives (28 - 1) % 26 = 1, "B", then (28 - 1) / 26 =
// 1, "A", so "AB". One is taken off each time because no letter stands for zero.
std::string column_letters(std::size_t column) {
    std::string letters;
    for (; column > 0; column = (column - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    }
    return letters;
}

// The text has to be a number from end to end, with a decimal point whatever the locale; a leading
// blank, trailing characters or a value out of range give nothing.
std::optional<double> number_of(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A minus sign is refused, as from_chars takes none for an unsigned type, and the empty value of a
// missing attribute gives nothing too.
std::optional<unsigned long long> whole_of(std::string_view text) {
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// XML writes a boolean either way. The empty value of a missing attribute is false.
bool is_true(const char* value) {
    return std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0;
}

// The package of a workbook, read within bounds that keep a damaged or hostile
// file from being read whole.
class Workbook {
  public:
    // The order goes from cheap to costly and matters for the messages: check_source_file names a
    // missing file or a folder, which check_signature could only call empty or incomplete. The ZIP
    // reader must exist before read_structure asks it for parts.
    explicit Workbook(const fs::path& path) : path_(path) {
        check_source_file(path);
        check_signature();
        try {
            reader_ = std::make_unique<archive::Reader>(path);
        } catch (const archive::ZipError&) {
            xlsx::refuse_template(path_, "o pacote ZIP está danificado");
        }
        read_structure();
    }

    std::vector<std::string> sheet_names() const {
        std::vector<std::string> names;
        for (const auto& sheet : sheets_) {
            names.push_back(sheet.name);
        }
        return names;
    }

    // An empty name takes the first worksheet in workbook order. Any other name has to match
    // exactly, case and blanks included.
    ImportTable table(const std::string& name) {
        if (sheets_.empty()) {
            xlsx::refuse_template(path_, "não tem nenhuma folha de cálculo");
        }
        const SheetEntry* sheet = &sheets_.front();
        if (!name.empty()) {
            sheet = nullptr;
            for (const auto& candidate : sheets_) {
                if (candidate.name == name) {
                    sheet = &candidate;
                }
            }
            if (!sheet) {
                throw ValidationError("O livro " + utf8_of(path_.filename()) +
                                      " não tem uma folha chamada \"" + name + "\".");
            }
        }
        // Both lists must be filled before the rows are read, since cell_text looks strings and
        // styles up by position.
        read_shared_strings();
        read_date_styles();
        return read_rows(*sheet);
    }

  private:
    // Tells the formats apart by their first four bytes, whatever the file's extension. The old
    // .xls container is tested before the ZIP signature so that its owner is told to save as
    // .xlsx, not merely that the content is no package.
    void check_signature() const {
        char head[4] = {};
        std::ifstream in(path_, std::ios::binary);
        if (!in.read(head, sizeof head)) {
            xlsx::refuse_template(path_, "o ficheiro está vazio ou incompleto");
        }
        const std::string signature(head, sizeof head);
        if (signature == std::string("\xD0\xCF\x11\xE0", 4)) {
            xlsx::refuse_template(
                path_, "está no formato antigo .xls, que tem de ser guardado como .xlsx");
        }
        if (signature != std::string("PK\x03\x04", 4)) {
            xlsx::refuse_template(path_,
                                  "o conteúdo não é um pacote ZIP, como o de um livro .xlsx");
        }
    }

    bool has(const std::string& part) const { return reader_->has_entry(part); }

    std::unique_ptr<Part> load(const std::string& part) const {
        auto loaded = std::make_unique<Part>();
        try {
            // The recorded size is tested first, so an oversized part is refused before it is
            // unpacked; read_limited gets the same bound, so the read does not rest on that record
            // alone.
            if (reader_->entry_info(part).size > MAX_PART_BYTES) {
                xlsx::refuse_template(path_, "a parte " + part + " é demasiado grande");
            }
            loaded->data = reader_->read_limited(part, MAX_PART_BYTES);
        } catch (const archive::ZipError&) {
            xlsx::refuse_template(path_, "a parte " + part + " está danificada");
        }
        // Parsing in place lets pugixml write into the buffer and point its nodes there. That is
        // why a Part lives on the heap and is passed on by pointer: the string keeps its address.
        if (!loaded->doc.load_buffer_inplace(loaded->data.data(), loaded->data.size(),
                                             PARSE_FLAGS)) {
            xlsx::refuse_template(path_, "a parte " + part + " não é XML bem formado");
        }
        return loaded;
    }

    // A part without a relationships file simply has none. The parsed file stays in rels_ for the
    // life of the Workbook, so whatever in the result points into its text remains valid.
    std::vector<xlsx::Relationship> relationships_of(const std::string& part) const {
        const std::string rels = xlsx::rels_part_of(part);
        if (!has(rels)) {
            return {};
        }
        rels_.push_back(load(rels));
        return xlsx::relationships(rels_.back()->doc, part);
    }

    void read_structure() {
        // The usual place of the workbook part, used when the package root's relationships name no
        // other.
        std::string workbook_part = "xl/workbook.xml";
        for (const auto& r : relationships_of("")) {
            if (xlsx::type_is(r.type, "officeDocument") && !r.target_part.empty()) {
                workbook_part = r.target_part;
            }
        }
        if (!has(workbook_part)) {
            xlsx::refuse_template(path_, "falta a parte " + workbook_part);
        }
        std::map<std::string, xlsx::Relationship> by_id;
        for (auto& r : relationships_of(workbook_part)) {
            if (xlsx::type_is(r.type, "sharedStrings")) {
                shared_strings_part_ = r.target_part;
            } else if (xlsx::type_is(r.type, "styles")) {
                styles_part_ = r.target_part;
            }
            // emplace keeps the first relationship with an id and ignores a repeat.
            by_id.emplace(r.id, r);
        }
        const auto workbook = load(workbook_part);
        const pugi::xml_node root = workbook->doc.document_element();
        // A workbook counts its days from 1900 or from 1904, and the same serial number is a
        // different date in each. A missing flag means 1900.
        date1904_ = is_true(child(root, "workbookPr").attribute("date1904").value());
        for_each_child(child(root, "sheets"), "sheet", [&](pugi::xml_node sheet) {
            // A sheet element holds a name and a relationship id, not a path. The id has to lead
            // to a part that is a worksheet and is in the package; other entries are left out of
            // the list.
            const auto found = by_id.find(xlsx::relationship_id(sheet).value());
            if (found != by_id.end() && xlsx::type_is(found->second.type, "worksheet") &&
                has(found->second.target_part)) {
                sheets_.push_back({sheet.attribute("name").value(), found->second.target_part});
            }
        });
    }

    // Each <si> takes one place, even when its text is empty: cells refer to strings by position,
    // and a skipped item would shift those after it. A workbook without this part leaves the list
    // empty.
    void read_shared_strings() {
        if (shared_strings_part_.empty() || !has(shared_strings_part_)) {
            return;
        }
        const auto part = load(shared_strings_part_);
        for_each_child(part->doc.document_element(), "si",
                       [&](pugi::xml_node item) { shared_.push_back(string_item_text(item)); });
    }

    // Which cell styles (the indexes of <cellXfs>) show their number as a date.
    void read_date_styles() {
        if (styles_part_.empty() || !has(styles_part_)) {
            return;
        }
        const auto part = load(styles_part_);
        const pugi::xml_node root = part->doc.document_element();
        // The workbook's own formats are gathered first because an <xf> names its format by number
        // alone. They are also looked up before the built-in ones, so a number defined in the file
        // goes by the code given there.
        std::map<int, bool> custom;
        for_each_child(child(root, "numFmts"), "numFmt", [&](pugi::xml_node format) {
            custom[format.attribute("numFmtId").as_int(-1)] =
                is_date_format_code(format.attribute("formatCode").value());
        });
        for_each_child(child(root, "cellXfs"), "xf", [&](pugi::xml_node xf) {
            const int id = xf.attribute("numFmtId").as_int(0);
            const auto found = custom.find(id);
            // Every <xf> adds an entry, date or not, so that a cell's style number can serve
            // directly as the index.
            date_styles_.push_back(found != custom.end() ? found->second
                                                         : is_builtin_date_format(id));
        });
    }

    // An index that is no whole number or lies past the list is refused, since a blank in its
    // place would hide that the workbook is damaged.
    std::string shared_string(const char* index) const {
        const auto i = whole_of(index);
        if (!i || *i >= shared_.size()) {
            xlsx::refuse_template(path_, std::string("uma célula refere o texto partilhado ") +
                                             index + ", que não existe");
        }
        return shared_[*i];
    }

    // A missing, malformed or unknown style number means no date, and the cell is then shown as a
    // plain number.
    bool date_style(pugi::xml_node cell) const {
        const auto style = whole_of(cell.attribute("s").value());
        return style && *style < date_styles_.size() && date_styles_[*style];
    }

    // The "t" attribute decides how the value is read; a cell without one, or with a type not
    // named here, is tried as a number. Inline strings are handled before the test for <v>,
    // because their text sits in <is>. An empty result tells read_rows that the cell holds
    // nothing.
    std::string cell_text(pugi::xml_node cell) const {
        const std::string_view type = cell.attribute("t").value();
        const pugi::xml_node v = child(cell, "v");
        if (type == "inlineStr") {
            return string_item_text(child(cell, "is"));
        }
        if (!v) {
            return {};
        }
        const char* value = v.text().get();
        if (type == "s") {
            return shared_string(value);
        }
        if (type == "str") {
            return unescape_cell_text(value);
        }
        if (type == "b") {
            return is_true(value) ? "VERDADEIRO" : "FALSO";
        }
        if (type == "e") {
            return value;
        }
        if (type == "d") {
            // An ISO 8601 date and time: its date, which the import reads.
            const std::string_view text = value;
            // Without a "T", find gives npos and the whole text stays: "2024-03-05T10:30:00" and
            // "2024-03-05" both give "2024-03-05".
            return std::string(text.substr(0, text.find('T')));
        }
        const auto number = number_of(value);
        if (!number) {
            return value;
        }
        // Counted from 1900, 45292 is 2024-01-01; counted from 1904, the same day is 43830. A
        // number that serial_date gives no date for falls through and is shown as a number.
        if (date_style(cell)) {
            if (const auto date = serial_date(*number, date1904_)) {
                return validation::format_iso(*date);
            }
        }
        return number_text(*number);
    }

    // Places each text by the reference its row and cell carry, not by its order in the XML,
    // because a sheet may leave out empty rows and cells.
    ImportTable read_rows(const SheetEntry& sheet) const {
        const auto part = load(sheet.part);
        const pugi::xml_node data = child(part->doc.document_element(), "sheetData");
        std::vector<TableRow> rows;
        std::size_t line = 0;
        std::size_t cells = 0;
        for_each_child(data, "row", [&](pugi::xml_node row) {
            const auto number = whole_of(row.attribute("r").value());
            // A row without a number follows the one before it: 1 at the start, 6 after row 5.
            // Rows left out add no entry, just a jump in the line numbers.
            line = number ? static_cast<std::size_t>(*number) : line + 1;
            TableRow read{line, {}};
            std::size_t column = 0;
            for_each_child(row, "c", [&](pugi::xml_node cell) {
                const std::size_t named = column_of(cell.attribute("r").value());
                // Cells go the same way: one without a reference after "C2" lands in column 4.
                column = named != 0 ? named : column + 1;
                std::string text = cell_text(cell);
                // Leaves this cell alone and goes on to the next. The column has already moved, so
                // an empty cell still holds its place, and one that merely carries a format far to
                // the right does not set off the refusal below.
                if (text.empty()) {
                    return;
                }
                if (column > MAX_COLUMNS) {
                    throw ValidationError("A folha \"" + sheet.name + "\" tem dados na coluna " +
                                          column_letters(column) + ", para lá das " +
                                          std::to_string(MAX_COLUMNS) +
                                          " colunas que se podem importar.");
                }
                // The count covers places, gaps included, over the whole sheet: a row with text in
                // "D1" alone adds 4. It is checked before the resize, so the memory is not taken
                // first. A cell left of the row's current end adds nothing.
                if (read.cells.size() < column) {
                    cells += column - read.cells.size();
                    check_cell_count(cells);
                    read.cells.resize(column);
                }
                read.cells[column - 1] = std::move(text);
            });
            // A row without text is passed on as well, with its line number and no cells.
            rows.push_back(std::move(read));
        });
        return make_table(std::move(rows));
    }

    fs::path path_;
    std::unique_ptr<archive::Reader> reader_;
    // Mutable because relationships_of, a const method, adds to it.
    mutable std::vector<std::unique_ptr<Part>> rels_;
    std::vector<SheetEntry> sheets_;
    std::string shared_strings_part_;
    std::string styles_part_;
    bool date1904_ = false;
    std::vector<std::string> shared_;
    std::vector<bool> date_styles_;
};

// The value of a hexadecimal digit in either case, or -1, at which escape_at gives up the whole
// escape.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The UTF-16 unit of an escape "_xHHHH_" at `at`, or nothing.
std::optional<char32_t> escape_at(std::string_view text, std::size_t at) {
    // An escape is exactly seven characters long, so the length is tested before the fixed
    // positions are read.
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') {
        return std::nullopt;
    }
    char32_t unit = 0;
    for (std::size_t k = 2; k < 6; ++k) {
        const int digit = hex_digit(text[at + k]);
        if (digit < 0) {
            return std::nullopt;
        }
        // The highest digit comes first: "_x000D_" gives 0x0D, a carriage return.
        unit = unit * 16 + static_cast<char32_t>(digit);
    }
    return unit;
}

}  // namespace

std::vector<std::string> sheet_names(const fs::path& path) {
    return Workbook(path).sheet_names();
}

ImportTable read_sheet_table(const fs::path& path, const std::string& sheet) {
    return Workbook(path).table(sheet);
}

std::string unescape_cell_text(std::string_view text) {
    if (text.find("_x") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    // One pass from left to right, so what an escape gives is not read again: in "_x005F_x000D_"
    // the first seven characters give "_" and the rest is copied, which leaves the literal text
    // "_x000D_".
    for (std::size_t i = 0; i < text.size();) {
        const auto unit = escape_at(text, i);
        if (!unit) {
            out += text[i++];
            continue;
        }
        i += 7;
        char32_t c = *unit;
        // A character past U+FFFF takes two escapes, high surrogate then low: "_xD83D__xDE00_"
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF) {
            const auto low = escape_at(text, i);
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (*low - 0xDC00);
                i += 7;
            }
        }
        // A surrogate left at this point had no partner, and UTF-8 has no form for it.
        out += c >= 0xD800 && c <= 0xDFFF ? std::string(utf8::REPLACEMENT) : utf8::encode(c);
    }
    return out;
}

std::string number_text(double value) {
    if (value == 0) {
        return "0";
    }
    char buffer[64];
    // The bound keeps the value well inside long long, where the cast is exact.
    if (std::abs(value) < 1e15 && value == std::floor(value)) {
        const auto [end, error] =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
        return std::string(buffer, end);
    }
    // Fifteen digits drop the binary remainder of a sum: 0.1 + 0.2, held as 0.30000000000000004,
    // gives "0.3". The longest such text fits the buffer with room to spare.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, end);
}

}  // namespace plumaris::bird_import
