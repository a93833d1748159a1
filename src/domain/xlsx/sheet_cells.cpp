/*
 * Turns a list of reference and text pairs into edits of a parsed worksheet tree, and tells which
 * references a merge would hide. Each reference is parsed to row and column numbers, its row and
 * cell are found or created in sorted place, a formula there is noted, and the content is replaced
 * by an escaped inline string. The written positions then widen the sheet's dimension, and the
 * references that lost a formula go back to the caller, which needs them to keep the calculation
 * chain in step. Nothing is kept between calls: the state is the XML tree itself, changed in
 * place.
 */
#include "domain/xlsx/sheet_cells.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "domain/xlsx/package_xml.h"
#include "util/utf8.h"

namespace plumaris::xlsx {

namespace {

bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_hex(char c) {
    return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The position of a row or cell: its own reference, else the one after the previous.
int row_number(pugi::xml_node row, int previous) {
    pugi::xml_attribute r = row.attribute("r");
    return r ? r.as_int() : previous + 1;
}

// Counts on from the previous cell as rows do, but the reference is a full one, so "D7" after
// column 2 gives 4, and a cell without one there gives 3.
int column_number(pugi::xml_node cell, int previous) {
    pugi::xml_attribute r = cell.attribute("r");
    return r ? parse_cell_ref(r.value()).column : previous + 1;
}

// Serves rows and cells alike: `position` turns a sibling into its number, and the walk stops at
// the first one not below `wanted`. With rows 2 and 5 and 4 wanted, row 2 is passed and the new
// row goes before 5. The siblings must be in ascending order, or an existing element further on
// would be missed and a second one created. A new element has no attributes yet; `inserted` tells
// the caller to add its reference.
pugi::xml_node find_or_insert(pugi::xml_node parent, const char* local, const std::string& prefix,
                              int wanted, int (*position)(pugi::xml_node, int), bool& inserted) {
    // Starting from 0 makes an unnumbered first element number 1. The loop goes on only while
    // `previous` is below `wanted`, so an element without a reference can equal `wanted` but not
    // pass it: an insertion here never shifts the implied number of the element it precedes.
    int previous = 0;
    inserted = false;
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element || local_name(n) != local) {
            continue;
        }
        previous = position(n, previous);
        if (previous == wanted) {
            return n;
        }
        if (previous > wanted) {
            inserted = true;
            return parent.insert_child_before((prefix + local).c_str(), n);
        }
    }
    inserted = true;
    // Rows end the sheet data; cells may be followed by a row's extension list.
    pugi::xml_node ext = child(parent, "extLst");
    return ext ? parent.insert_child_before((prefix + local).c_str(), ext)
               : parent.append_child((prefix + local).c_str());
}

// The row has to be settled first, as the cell is searched inside it. `inserted` is reset by the
// second search, so the row's own number must be written before that call.
pugi::xml_node find_or_insert_cell(pugi::xml_node sheet_data, const std::string& prefix,
                                   CellRef ref) {
    bool inserted = false;
    pugi::xml_node row = find_or_insert(sheet_data, "row", prefix, ref.row, row_number, inserted);
    if (inserted) {
        row.append_attribute("r") = ref.row;
    }
    pugi::xml_node cell = find_or_insert(row, "c", prefix, ref.column, column_number, inserted);
    if (inserted) {
        cell.append_attribute("r") = format_cell_ref(ref).c_str();
        // The spans hint would no longer cover the row's cells.
        row.remove_attribute("spans");
    }
    return cell;
}

// Empties the cell before refilling it. Only the reference and the style index survive among the
// attributes; the old type has to go because the new content is an inline string, and a leftover
// value or formula would contradict it.
void set_inline_text(pugi::xml_node cell, const std::string& prefix, const std::string& text) {
    for (pugi::xml_attribute a = cell.first_attribute(); a;) {
        // The next attribute is fetched first, since removing `a` ends its use as a place in the
        // list.
        pugi::xml_attribute next = a.next_attribute();
        if (std::strcmp(a.name(), "r") != 0 && std::strcmp(a.name(), "s") != 0) {
            cell.remove_attribute(a);
        }
        a = next;
    }
    while (cell.first_child()) {
        cell.remove_child(cell.first_child());
    }
    cell.append_attribute("t") = "inlineStr";
    pugi::xml_node t =
        cell.append_child((prefix + "is").c_str()).append_child((prefix + "t").c_str());
    // Without this, a reader may trim leading and trailing spaces from the text.
    t.append_attribute("xml:space") = "preserve";
    t.text().set(escape_cell_text(text).c_str());
}

// Cells whose shared formula was defined by a cell now overwritten keep their
// last values as constants: without the defining cell the formula is lost.
void detach_shared_formula(pugi::xml_node sheet_data, const std::string& group,
                           std::vector<std::string>& detached) {
    for (pugi::xml_node row : sheet_data.children()) {
        for (pugi::xml_node cell : row.children()) {
            pugi::xml_node f = child(cell, "f");
            if (f && std::strcmp(f.attribute("t").value(), "shared") == 0 &&
                group == f.attribute("si").value()) {
                // Only the formula element goes; the value beside it stays and becomes the
                // constant. A cell without its own reference is detached too, but cannot be
                // reported.
                cell.remove_child(f);
                if (pugi::xml_attribute r = cell.attribute("r")) {
                    detached.push_back(r.value());
                }
            }
        }
    }
}

// Grows the recorded range to the smallest rectangle holding both it and the written cells, never
// shrinking it: "B2:D5" with F7 written becomes "B2:F7", and with C3 written it stays the same. A
// sheet without a dimension gets none.
void extend_dimension(pugi::xml_node worksheet, const std::vector<CellRef>& written) {
    pugi::xml_node dimension = child(worksheet, "dimension");
    if (!dimension || written.empty()) {
        return;
    }
    std::string ref = dimension.attribute("ref").value();
    std::size_t colon = ref.find(':');
    CellRef first, last;
    try {
        first = parse_cell_ref(ref.substr(0, colon));
        // A range of one cell has no colon, so both corners start out the same; the result is
        // written without a colon again if they still are.
        last = colon == std::string::npos ? first : parse_cell_ref(ref.substr(colon + 1));
    } catch (const std::invalid_argument&) {
        return;  // a hint we cannot read is left as it is
    }
    for (const CellRef& cell : written) {
        first = {std::min(first.row, cell.row), std::min(first.column, cell.column)};
        last = {std::max(last.row, cell.row), std::max(last.column, cell.column)};
    }
    std::string updated = format_cell_ref(first);
    if (first.row != last.row || first.column != last.column) {
        updated += ":" + format_cell_ref(last);
    }
    dimension.attribute("ref").set_value(updated.c_str());
}

}  // namespace

// Letters are read as a base 26 number whose digits run from 1 to 26: for "AB12", A gives 1, then
// B gives 1 * 26 + 2 = 28, and the row is 12.
CellRef parse_cell_ref(const std::string& reference) {
    CellRef ref;
    std::size_t i = 0;
    while (i < reference.size() && is_upper(reference[i])) {
        ref.column = ref.column * 26 + (reference[i] - 'A' + 1);
        ++i;
    }
    std::size_t letters = i;
    while (i < reference.size() && is_digit(reference[i])) {
        ref.row = ref.row * 10 + (reference[i] - '0');
        ++i;
    }
    // Both halves must be there and nothing may follow them, so "B", "12", "b5", "$B$5" and
    // "B5:C6" are all refused. Three letters and seven digits are the most accepted, which allows
    // columns up to 18278 (ZZZ); row 0 is refused because rows count from 1.
    if (letters == 0 || letters > 3 || i == letters || i != reference.size() || ref.row == 0 ||
        i - letters > 7) {
        throw std::invalid_argument("referência de célula inválida: " + reference);
    }
    return ref;
}

std::string format_cell_ref(CellRef ref) {
    std::string letters;
    // Taking 1 off before each division is what makes up for the missing zero digit: 28 gives B,
    // then 27 / 26 = 1 gives A, hence "AB", while 26 gives Z and stops.
    for (int column = ref.column; column > 0; column = (column - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    }
    return letters + std::to_string(ref.row);
}

std::string escape_cell_text(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t c = utf8::next(text, i);
        // Seven characters from `start` must fit the pattern. Only the leading underscore is then
        // encoded, so "_x0041_" becomes "_x005F_x0041_", which a spreadsheet reads back as the
        // original text instead of as "A".
        const bool looks_escaped = c == '_' && start + 6 < text.size() && text[start + 1] == 'x' &&
                                   is_hex(text[start + 2]) && is_hex(text[start + 3]) &&
                                   is_hex(text[start + 4]) && is_hex(text[start + 5]) &&
                                   text[start + 6] == '_';
        if (c == utf8::INVALID) {
            out += utf8::REPLACEMENT;  // a pasted byte that is no character
        } else if ((c < 0x20 && c != '\t' && c != '\n') || c == 0xFFFE || c == 0xFFFF ||
                   looks_escaped) {
            // Carriage returns too: a reader would turn a raw one into a line feed.
            char code[16];
            std::snprintf(code, sizeof code, "_x%04X_", static_cast<unsigned>(c));
            out += code;
        } else {
            // The bytes between `start` and `i` are the whole character just read, so multi-byte
            // ones are copied unchanged.
            out.append(text, start, i - start);
        }
    }
    return out;
}

std::vector<std::string> write_text_cells(pugi::xml_document& sheet, const CellValues& cells) {
    pugi::xml_node worksheet = sheet.document_element();
    pugi::xml_node sheet_data = child(worksheet, "sheetData");
    if (local_name(worksheet) != "worksheet" || !sheet_data) {
        throw TemplateFault("a folha escolhida não tem células");
    }
    // New elements borrow the root's prefix so that they land in the same namespace as the rows
    // and cells around them.
    std::string prefix = prefix_of(worksheet);
    std::vector<std::string> formulas_removed;
    std::vector<CellRef> written;
    for (const auto& [reference, text] : cells) {
        CellRef ref = parse_cell_ref(reference);
        pugi::xml_node cell = find_or_insert_cell(sheet_data, prefix, ref);
        // The formula must be looked at before set_inline_text, which deletes the cell's children.
        if (pugi::xml_node f = child(cell, "f")) {
            formulas_removed.push_back(format_cell_ref(ref));
            // Within a shared group, the cell with a range in "ref" defines the formula for the
            // others. Overwriting a mere member leaves the group intact, so just that cell is
            // reported.
            if (std::strcmp(f.attribute("t").value(), "shared") == 0 && f.attribute("ref")) {
                std::string group = f.attribute("si").value();
                // Removed ahead of the group search, or this cell would match its own group and be
                // reported twice.
                cell.remove_child(f);
                detach_shared_formula(sheet_data, group, formulas_removed);
            }
        }
        set_inline_text(cell, prefix, text);
        written.push_back(ref);
    }
    extend_dimension(worksheet, written);
    return formulas_removed;
}

std::vector<std::string> cells_hidden_by_merges(const pugi::xml_document& sheet,
                                                const std::vector<std::string>& references) {
    struct Range {
        CellRef first;
        CellRef last;
    };
    std::vector<Range> merges;
    const pugi::xml_node merged = child(child(sheet, "worksheet"), "mergeCells");
    for (pugi::xml_node merge = merged.first_child(); merge; merge = merge.next_sibling()) {
        if (merge.type() != pugi::node_element || local_name(merge) != "mergeCell") {
            continue;
        }
        const std::string range = merge.attribute("ref").value();
        const std::size_t colon = range.find(':');
        try {
            merges.push_back(
                {parse_cell_ref(range.substr(0, colon)),
                 parse_cell_ref(colon == std::string::npos ? range : range.substr(colon + 1))});
        } catch (const std::invalid_argument&) {
            // No range a reader would merge either.
        }
    }
    std::vector<std::string> hidden;
    for (const std::string& reference : references) {
        const CellRef cell = parse_cell_ref(reference);
        for (const Range& m : merges) {
            const bool inside = cell.row >= m.first.row && cell.row <= m.last.row &&
                                cell.column >= m.first.column && cell.column <= m.last.column;
            // With "B2:D3" merged, C2 and B3 are hidden but B2 is not, as the first cell is the
            // one shown.
            if (inside && !(cell.row == m.first.row && cell.column == m.first.column)) {
                hidden.push_back(reference);
                // One covering range is enough; going on could list the reference again if ranges
                // overlap.
                break;
            }
        }
    }
    return hidden;
}

}  // namespace plumaris::xlsx
