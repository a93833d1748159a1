/*
 * Fills the cells of an existing workbook and saves the result as a plain .xlsx, leaving the
 * template file unwritten. Opening it follows the package's relationships to the workbook part,
 * its sheets and its calculation chain. Parts are parsed on first use and edited in memory;
 * `changed_` names those to write anew and `dropped_` those to leave out. Saving strips the
 * macros, copies the template to a temporary file, applies both sets to the copy, reads the
 * changed parts back and commits at the end. An edit to a part that is not entered in `changed_`
 * never reaches the output.
 */
#include "domain/xlsx/workbook_template.h"

#include <pugixml.hpp>

#include "domain/files/export_temporary.h"
#include "domain/files/file_error.h"
#include "domain/xlsx/calc_chain.h"
#include "domain/xlsx/package_xml.h"
#include "util/path_text.h"
#include "util/validation.h"

namespace plumaris::xlsx {

namespace fs = std::filesystem;

namespace {

constexpr const char* CONTENT_TYPES = "[Content_Types].xml";
constexpr const char* WORKBOOK_TYPE =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr const char* VBA_TYPE = "application/vnd.ms-office.vbaProject";

// Part names and extensions compare without regard to ASCII case.
bool same_name(std::string a, std::string b) {
    return validation::ascii_lower(std::move(a)) == validation::ascii_lower(std::move(b));
}

bool ends_with(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           same_name(text.substr(text.size() - suffix.size()), suffix);
}

// The content-type override of a part (part names compare without regard to case).
pugi::xml_node find_override(pugi::xml_node types, const std::string& part) {
    // Part names in the content types start with a slash, while those used here do not:
    // "xl/workbook.xml" is looked up as "/xl/workbook.xml".
    std::string name = "/" + part;
    for (pugi::xml_node n = types.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && local_name(n) == "Override" &&
            same_name(n.attribute("PartName").value(), name)) {
            return n;
        }
    }
    return {};
}

}  // namespace

WorkbookTemplate::WorkbookTemplate(const fs::path& path) : path_(path), package_(path) {
    read_structure();
}

WorkbookTemplate::~WorkbookTemplate() = default;

// Does not return, since refuse_template throws; load() relies on this where it has no value to
// give back.
void WorkbookTemplate::invalid(const std::string& reason) const {
    refuse_template(path_, reason);
}

// Parses a part once and hands out the same document from then on, so edits add up over several
// calls and are what write_package later serializes. The documents are held by pointer, so a
// reference stays valid while further parts are loaded.
pugi::xml_document& WorkbookTemplate::load(const std::string& part) {
    auto found = parts_.find(part);
    if (found != parts_.end()) {
        return *found->second;
    }
    if (!package_.has(part)) {
        invalid("falta a parte " + part);
    }
    try {
        return *parts_.emplace(part, parse_part(part, package_.read(part))).first->second;
    } catch (const TemplateFault& e) {
        invalid(e.what());
    }
}

void WorkbookTemplate::read_structure() {
    // Nothing is read from it yet; loading it now refuses a package without content types on
    // opening instead of on saving.
    load(CONTENT_TYPES);
    for (const auto& r : relationships(load(rels_part_of("")), "")) {
        // The first relationship of this kind decides; later ones are ignored.
        if (type_is(r.type, "officeDocument") && workbook_part_.empty()) {
            workbook_part_ = r.target_part;
        }
    }
    if (workbook_part_.empty()) {
        invalid("não indica a parte do livro");
    }
    pugi::xml_node workbook = load(workbook_part_).document_element();
    std::map<std::string, Relationship> by_id;
    for (auto& r : relationships(load(rels_part_of(workbook_part_)), workbook_part_)) {
        // A chain that is named but absent from the package counts as no chain, so fill() will not
        // try to load it.
        if (type_is(r.type, "calcChain") && package_.has(r.target_part)) {
            calc_chain_part_ = r.target_part;
        }
        // Must come after the uses of `r` above, which is moved from here. If an id is repeated,
        // the first relationship keeps it.
        by_id.emplace(r.id, std::move(r));
    }
    for (pugi::xml_node n : child(workbook, "sheets").children()) {
        if (n.type() != pugi::node_element || local_name(n) != "sheet") {
            continue;
        }
        Sheet sheet{n.attribute("name").value(), n.attribute("sheetId").value(), {}};
        auto rel = by_id.find(relationship_id(n).value());
        // A sheet of another kind, such as a chart sheet, stays in the list with an empty part: it
        // can be named, but fill() refuses it and hidden_cells() finds nothing in it. Leaving it
        // out would also shift the positions that activeTab counts.
        if (rel != by_id.end() && type_is(rel->second.type, "worksheet")) {
            sheet.part = rel->second.target_part;
            if (!package_.has(sheet.part)) {
                invalid("falta a parte " + sheet.part + " da folha " + sheet.name);
            }
        }
        sheets_.push_back(std::move(sheet));
    }
    if (sheets_.empty()) {
        invalid("não tem folhas");
    }
    pugi::xml_node view = child(child(workbook, "bookViews"), "workbookView");
    // A zero-based position among all the sheets, 0 when absent. With two sheets, an activeTab of
    // 5 falls back to the first, so `active_` is a valid index for active_sheet(); the list was
    // just found not to be empty.
    active_ = view.attribute("activeTab").as_uint(0);
    if (active_ >= sheets_.size()) {
        active_ = 0;
    }
}

std::vector<std::string> WorkbookTemplate::sheet_names() const {
    std::vector<std::string> names;
    for (const auto& sheet : sheets_) {
        names.push_back(sheet.name);
    }
    return names;
}

bool WorkbookTemplate::has_sheet(const std::string& name) const {
    for (const auto& sheet : sheets_) {
        if (sheet.name == name) {
            return true;
        }
    }
    return false;
}

std::string WorkbookTemplate::active_sheet() const {
    return sheets_[active_].name;
}

const WorkbookTemplate::Sheet& WorkbookTemplate::sheet_named(const std::string& name) const {
    for (const auto& sheet : sheets_) {
        if (sheet.name == name) {
            return sheet;
        }
    }
    throw TemplateError("A folha " + name + " não existe no livro Excel selecionado.");
}

// Edits the sheet in memory only; save_as writes it. Calls may be repeated, for the same sheet or
// others, and each works on the result of the one before.
void WorkbookTemplate::fill(const std::string& sheet_name, const CellValues& cells) {
    const Sheet& sheet = sheet_named(sheet_name);
    if (sheet.part.empty()) {
        throw TemplateError("A folha " + sheet_name +
                            " do livro Excel não é uma folha de células.");
    }
    std::vector<std::string> formulas_removed;
    pugi::xml_document& part = load(sheet.part);
    try {
        formulas_removed = write_text_cells(part, cells);
    } catch (const TemplateFault& e) {
        invalid(e.what());
    }
    changed_.insert(sheet.part);
    // The calculation chain lists the cells that hold formulas, so an entry must go when its
    // formula does, or the chain would point at a plain text cell.
    if (!formulas_removed.empty() && !calc_chain_part_.empty()) {
        forget_calc_entries(sheet, formulas_removed);
    }
}

// Reads the sheet through the same cache as fill() but does not mark it as changed, so asking
// alone does not cause it to be rewritten.
std::vector<std::string> WorkbookTemplate::hidden_cells(
    const std::string& sheet_name, const std::vector<std::string>& references) {
    const Sheet& sheet = sheet_named(sheet_name);
    return sheet.part.empty() ? std::vector<std::string>()
                              : cells_hidden_by_merges(load(sheet.part), references);
}

void WorkbookTemplate::forget_calc_entries(const Sheet& sheet,
                                           const std::vector<std::string>& references) {
    // When the entries cannot be taken out one by one, the whole chain goes: it is an optional
    // part that a spreadsheet program can build again.
    if (remove_from_calc_chain(load(calc_chain_part_), sheet.sheet_id, references)) {
        changed_.insert(calc_chain_part_);
    } else {
        drop_part(calc_chain_part_);
        // Cleared after the call, as drop_part receives this very string by reference. Once empty,
        // it makes later fills skip the chain.
        calc_chain_part_.clear();
    }
}

// Leaves a part out of the output with everything that names it: its
// relationship from the workbook, its content type, and its own related parts.
void WorkbookTemplate::drop_part(const std::string& part) {
    // Recording the part before following its relationships ends the recursion when parts refer
    // back to each other.
    if (!dropped_.insert(part).second) {
        return;
    }
    // A dropped part may have been edited earlier; left in `changed_`, it would be handed to the
    // editor for writing after its removal.
    changed_.erase(part);
    std::string workbook_rels = rels_part_of(workbook_part_);
    for (const auto& r : relationships(load(workbook_rels), workbook_part_)) {
        if (r.target_part == part) {
            // The loop runs over a list gathered beforehand, so removing the node does not disturb
            // it.
            r.node.parent().remove_child(r.node);
            changed_.insert(workbook_rels);
        }
    }
    pugi::xml_node types = load(CONTENT_TYPES).document_element();
    if (pugi::xml_node override_node = find_override(types, part)) {
        types.remove_child(override_node);
        changed_.insert(CONTENT_TYPES);
    }
    std::string own_rels = rels_part_of(part);
    if (package_.has(own_rels)) {
        for (const auto& r : relationships(load(own_rels), part)) {
            if (!r.target_part.empty() && package_.has(r.target_part)) {
                drop_part(r.target_part);
            }
        }
        // The relationships part has no relationship or override naming it that is handled above,
        // so it is dropped by name.
        dropped_.insert(own_rels);
        changed_.erase(own_rels);
    }
}

// A macro-enabled workbook or a template becomes a plain workbook: the main
// part's content type says so and the macro project is left out.
void WorkbookTemplate::make_plain_workbook() {
    pugi::xml_node types = load(CONTENT_TYPES).document_element();
    pugi::xml_node main = find_override(types, workbook_part_);
    // Without an override the workbook's type comes from a default for its extension. The empty
    // type given to the new override differs from the wanted one, so the next step fills it in and
    // marks the content types as changed.
    if (!main) {
        main = types.append_child((prefix_of(types) + "Override").c_str());
        main.append_attribute("PartName") = ("/" + workbook_part_).c_str();
        main.append_attribute("ContentType") = "";
    }
    if (std::string(main.attribute("ContentType").value()) != WORKBOOK_TYPE) {
        main.attribute("ContentType").set_value(WORKBOOK_TYPE);
        changed_.insert(CONTENT_TYPES);
    }
    for (const auto& r : relationships(load(rels_part_of(workbook_part_)), workbook_part_)) {
        if (type_is(r.type, "vbaProject") && !r.target_part.empty()) {
            drop_part(r.target_part);
        }
    }
    // The macro type may also be the default for ".bin"; it goes unless some
    // kept ".bin" part still relies on a default.
    for (pugi::xml_node n = types.first_child(); n; n = n.next_sibling()) {
        if (local_name(n) != "Default" || !same_name(n.attribute("Extension").value(), "bin") ||
            std::string(n.attribute("ContentType").value()) != VBA_TYPE) {
            continue;
        }
        // Looks for a kept ".bin" entry with no override of its own, for example printer settings.
        // This must follow the dropping of the macro project, which would otherwise count as such
        // an entry itself.
        bool needed = false;
        for (const auto& [entry, size] : package_.entries()) {
            needed |=
                !dropped_.count(entry) && ends_with(entry, ".bin") && !find_override(types, entry);
        }
        if (!needed) {
            types.remove_child(n);
            changed_.insert(CONTENT_TYPES);
        }
        // Leaving here is required after a removal, because the loop would otherwise step on from
        // a node that no longer exists.
        break;
    }
}

void WorkbookTemplate::write_package(const fs::path& temporary, const fs::path& target) {
    std::error_code error;
    // Starting from a full copy carries over the parts that were not touched, so just the changed
    // and dropped ones need work.
    fs::copy_file(path_, temporary, fs::copy_options::overwrite_existing, error);
    // The copy can fail on either side: if the template is gone the message names it, otherwise
    // the failure is reported against the target.
    if (error && !fs::exists(path_)) {
        throw TemplateError("O ficheiro " + utf8_of(path_.filename()) +
                            " deixou de estar disponível enquanto era preenchido.");
    }
    if (error) {
        throw_write_error(target, error);
    }
    archive::Editor editor(temporary);
    for (const auto& part : dropped_) {
        editor.remove(part);
    }
    for (const auto& part : changed_) {
        // The lookup relies on a rule kept throughout: a name enters `changed_` only after load()
        // has put its document in `parts_`.
        editor.replace(part, serialize(*parts_.at(part)));
    }
    editor.commit();
}

// The parts this filling wrote, read back from the written file.
void WorkbookTemplate::check_written(const fs::path& temporary, const fs::path& target) {
    const auto refuse = [&](const std::string& reason) {
        throw TemplateError("Não foi possível gravar o ficheiro " + utf8_of(target.filename()) +
                            ": " + reason + ".");
    };
    try {
        // Opening the copy repeats the template checks, so the size limits and the ban on
        // duplicate names hold for the output too.
        TemplatePackage written(temporary);
        for (const auto& part : changed_) {
            check_well_formed(part, written.read(part));
        }
    } catch (const TemplateFault& e) {
        refuse(e.what());
    } catch (const TemplateError&) {
        // The caught message would name the temporary file, which the user never chose, so it is
        // replaced by one about the target.
        refuse("o livro escrito não ficou legível");
    }
}

// The order matters: the macro removal decides which parts are changed or dropped, so it precedes
// the writing, and commit comes last, so a copy that fails to be written or read back is not
// committed.
void WorkbookTemplate::save_as(const fs::path& target) {
    make_plain_workbook();
    ExportTemporary temporary(target);
    try {
        write_package(temporary.path(), target);
    } catch (const fs::filesystem_error& e) {
        throw_write_error(target, e.code());
    } catch (const archive::ZipError&) {
        // A ZIP failure brings no system error code here, so a general input/output error stands
        // in for it.
        throw_write_error(target, std::make_error_code(std::errc::io_error));
    }
    check_written(temporary.path(), target);
    temporary.commit();
}

}  // namespace plumaris::xlsx
