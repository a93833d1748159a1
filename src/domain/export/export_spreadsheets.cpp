// The spreadsheet operations of ExportService: the transfer declaration and the
// one-bird sheet, filled on templates.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "domain/export/export_service.h"
#include "domain/files/csv_writer.h"
#include "domain/files/export_target.h"
#include "domain/files/file_error.h"
#include "domain/xlsx/workbook_template.h"
#include "store/database.h"
#include "store/repositories/row_mapping.h"
#include "util/desktop.h"
#include "util/errors.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/validation.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

// Written in lower case with the dot, because has_accepted_extension lowers the path's extension
// before comparing: "Modelo.XLSX" matches, ".xls" does not.
constexpr const char* ACCEPTED_EXTENSIONS[] = {".xlsm", ".xlsx", ".xltm", ".xltx"};

// The declaration's cells and the breeder fields they receive.
constexpr std::pair<const char*, const char*> DECLARATION_CELLS[] = {
    {"B5", "name"},     {"B6", "nif"},          {"D6", "bi_cc"},    {"G6", "phone"},
    {"B7", "address"},  {"C8", "postal_code"},  {"F8", "locality"}, {"B9", "email"},
    {"G9", "district"}, {"D10", "cites_number"}};

// The one-bird sheet's breeder cells.
constexpr std::pair<const char*, const char*> BIRD_SHEET_BREEDER_CELLS[] = {
    {"B2", "name"},    {"B3", "nif"},         {"D3", "bi_cc"},    {"F3", "phone"},
    {"B4", "address"}, {"B5", "postal_code"}, {"D5", "locality"}, {"F5", "district"},
    {"B6", "email"},   {"B7", "cites_number"}};

// A field the breeder does not have and one stored as null both give an empty text, so the loops
// over the cell tables add one entry per cell without testing for gaps.
std::string field(const BreederInfo& breeder, const std::string& name) {
    auto found = breeder.find(name);
    return found != breeder.end() && found->second ? *found->second : std::string();
}

// A leading "~" stands for the user's home folder.
fs::path expand_home(const std::string& text) {
    // Only "~" alone or "~/..." is expanded. A text such as "~ana/x.xlsx" is a name like any other
    // and stays as typed.
    if (text.empty() || text[0] != '~' || (text.size() > 1 && text[1] != '/')) {
        return path_of_utf8(text);
    }
    auto home = process_env("HOME");
    // HOME goes first; USERPROFILE, the Windows variable, is asked only when HOME is unset or
    // empty.
    if (!home || home->empty()) {
        home = process_env("USERPROFILE");
    }
    // With no home folder known, the "~" stays in the path, which then normally fails the callers'
    // test for an existing file.
    if (!home || home->empty()) {
        return path_of_utf8(text);
    }
    // The environment's text is in the native form, the stored text in UTF-8.
    fs::path expanded(*home);
    // Joined with +=, not /: the rest begins with "/", and operator/ would take it as an absolute
    // path and drop the home folder. "~/m.xlsx" with home "/home/a" gives "/home/a" + "/m.xlsx";
    // "~" alone adds nothing.
    return expanded += path_of_utf8(text.substr(1));
}

// Judges the name only, never the content. A path without an extension gives an empty text, which
// matches no entry.
bool has_accepted_extension(const fs::path& path) {
    const std::string extension = validation::ascii_lower(utf8_of(path.extension()));
    for (const char* accepted : ACCEPTED_EXTENSIONS) {
        if (extension == accepted) {
            return true;
        }
    }
    return false;
}

// Takes the breeder's own workbook when it can be used, else the shipped one. A stored path that
// is gone or has another extension is passed over without a message; the error is raised only when
// the shipped file is missing too.
fs::path declaration_template(const BreederInfo& breeder) {
    std::string stored = validation::clean_text(field(breeder, "excel_template_path"));
    if (!stored.empty()) {
        fs::path chosen = expand_home(stored);
        std::error_code ec;
        // The error_code form answers false when the path cannot be examined, so an unreachable
        // drive leads to the fallback instead of an exception.
        if (fs::is_regular_file(chosen, ec) && has_accepted_extension(chosen)) {
            return chosen;
        }
    }
    fs::path fallback = app_paths().ASSETS_DIR / "templates" / ExportService::DECLARATION_TEMPLATE;
    if (fs::is_regular_file(fallback)) {
        return fallback;
    }
    throw ValidationError("O ficheiro Excel da declaração não foi encontrado.");
}

// The template of the one-bird sheet: the one given, else the one the program
// ships, made for it (the declaration's cells are other cells).
fs::path bird_sheet_template(const std::optional<fs::path>& given) {
    // The path goes through text so that clean_text and the "~" rule apply to it as to a stored
    // one. A path that is empty after cleaning counts as none given.
    const std::string typed = given ? validation::clean_text(utf8_of(*given)) : "";
    if (!typed.empty()) {
        fs::path chosen = expand_home(typed);
        std::error_code ec;
        // Unlike declaration_template, a given path that does not exist is an error and not a
        // reason to fall back: the sheet would otherwise come out on a template the user did not
        // choose.
        if (!fs::exists(chosen, ec)) {
            throw ValidationError("Seleciona primeiro o ficheiro modelo Excel na página Dados.");
        }
        return chosen;
    }
    fs::path shipped = app_paths().ASSETS_DIR / "templates" / ExportService::BIRD_SHEET_TEMPLATE;
    std::error_code ec;
    if (!fs::is_regular_file(shipped, ec)) {
        throw ValidationError("O ficheiro modelo da ficha da ave não foi encontrado.");
    }
    return shipped;
}

// The bird, with its prices as stored.
struct RingedBird {
    Bird bird;
    // The raw column values, which may be a number, a text or nothing; bird_sheet_cells turns them
    // into text with csv::stored_money.
    StoredPrices prices;
};

// The first bird, of any species, whose ring matches as every search compares:
// without regard to case or accents.
std::optional<RingedBird> find_bird_by_ring(DatabaseManager& db, const std::string& ring) {
    return db.transaction([&](SQLite::Database& conn) -> std::optional<RingedBird> {
        // search_fold is no SQLite built-in, so this runs only on a connection that has it
        // registered. COALESCE makes a null ring an empty text before folding. When several birds
        // share a ring, ORDER BY id with LIMIT 1 settles on the lowest id.
        SQLite::Statement query(conn,
                                "SELECT * FROM birds WHERE search_fold(COALESCE(ring_number, '')) "
                                "= search_fold(?) ORDER BY id LIMIT 1");
        query.bind(1, ring);
        rows::Mapper<Bird> mapper(query, rows::bird_fields());
        if (!query.executeStep()) {
            return std::nullopt;
        }
        // Everything is copied out while the statement stands on the row; the columns cannot be
        // read once the statement is gone at the end of the lambda.
        return RingedBird{mapper.read(query),
                          {rows::stored_value(query.getColumn("purchase_price")),
                           rows::stored_value(query.getColumn("sale_price"))}};
    });
}

// An existing folder is no error, and a bare file name such as "ficha.xlsx" has no parent to
// create. A failure is reported against the file being exported, not the folder.
void create_folder_of(const fs::path& file) {
    std::error_code error;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
    }
    if (error) {
        throw_write_error(file, error);
    }
}

// The list of cells must not depend on the values: bird_sheet_references calls this with empty
// arguments to learn which cells are filled. An entry added under a condition would escape the
// check for merged cells.
xlsx::CellValues bird_sheet_cells(const BreederInfo& breeder, const RingedBird& ringed) {
    const Bird& bird = ringed.bird;
    xlsx::CellValues cells;
    for (const auto& [cell, name] : BIRD_SHEET_BREEDER_CELLS) {
        cells.emplace_back(cell, field(breeder, name));
    }
    // The two prices go in as text: a stored number 40 becomes "40.00", while a stored text such
    // as "12,5" keeps its own form.
    cells.insert(cells.end(), {{"B10", bird.name},
                               {"D10", bird.ring_number},
                               {"B11", bird.species},
                               {"D11", bird.sex},
                               {"F11", bird.status},
                               {"B12", bird.mutation_visual},
                               {"D12", bird.mutation_genetic},
                               {"B13", bird.birth_date},
                               {"D13", bird.origin},
                               {"F13", bird.cage_no},
                               {"B14", csv::stored_money(ringed.prices.purchase_price)},
                               {"D14", bird.purchase_date},
                               {"F14", csv::stored_money(ringed.prices.sale_price)},
                               {"B15", bird.sale_date},
                               {"B16", bird.notes}});
    return cells;
}

// Every cell the one-bird sheet fills: those of its filling, whatever the values.
std::vector<std::string> bird_sheet_references() {
    std::vector<std::string> references;
    // Asking the filling itself, with an empty breeder and bird, leaves no second list of cells to
    // keep in step with it.
    for (const auto& [cell, value] : bird_sheet_cells({}, {})) {
        references.push_back(cell);
    }
    return references;
}

// A template whose sheet would hide cells of the one-bird sheet inside merged
// cells (the declaration's form is such a template) is no template for it:
// written over, its labels would name other values and the rest would vanish.
void check_bird_sheet_cells(xlsx::WorkbookTemplate& book, const fs::path& template_file) {
    const std::vector<std::string> hidden =
        book.hidden_cells(book.active_sheet(), bird_sheet_references());
    if (hidden.empty()) {
        return;
    }
    std::string listed;
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        // Joins the cells as a Portuguese list: "B10", then "B10 e D10", then "B10, D10 e F11".
        // The last separator is chosen when i + 1 reaches the size.
        listed += (i == 0 ? "" : i + 1 == hidden.size() ? " e " : ", ") + hidden[i];
    }
    throw ValidationError(
        "O livro " + utf8_of(template_file.filename()) + " não serve de modelo da ficha da ave: " +
        (hidden.size() == 1
             ? "a célula " + listed + " da folha " + book.active_sheet() + " está"
             : "as células " + listed + " da folha " + book.active_sheet() + " estão") +
        " dentro de células unidas, e o que lá se escrevesse não se veria.");
}

}  // namespace

// Picks the template, fills its declaration sheet and saves the result under a fixed name in the
// program's export folder, so each run uses the same path. That folder is the program's own, which
// is why check_export_target, meant for paths the user chooses, is not called.
fs::path ExportService::fill_declaration_excel() {
    BreederInfo breeder = db_.get_breeder_info();
    xlsx::WorkbookTemplate book(declaration_template(breeder));
    // The template may be the breeder's own workbook, so the sheet is looked for before any cell
    // is filled or any folder created.
    if (!book.has_sheet(DECLARATION_SHEET)) {
        throw ValidationError("A folha DECLARAÇÃO não existe no livro Excel selecionado.");
    }
    xlsx::CellValues cells;
    for (const auto& [cell, name] : DECLARATION_CELLS) {
        cells.emplace_back(cell, field(breeder, name));
    }
    book.fill(DECLARATION_SHEET, cells);

    fs::path folder = app_paths().EXPORT_DIR;
    fs::path saved = folder / DECLARATION_OUTPUT;
    create_folder_of(saved);
    book.save_as(saved);
    // Raised after the save: the caller says the file is filled but did not open.
    desktop::open_path(saved);
    return saved;
}

// Every check comes before the first write: the ring, the template, the bird, the target and the
// merged cells. A refusal at any of them leaves no new folder or file behind.
fs::path ExportService::export_bird_template_by_ring(const std::string& ring_number,
                                                     const fs::path& output_path,
                                                     const std::optional<fs::path>& template_path) {
    std::string ring = validation::clean_text(ring_number);
    if (ring.empty()) {
        throw ValidationError("Indica a anilha da ave a exportar.");
    }
    const BreederInfo breeder = db_.get_breeder_info();
    const fs::path template_file = bird_sheet_template(template_path);
    std::optional<RingedBird> bird = find_bird_by_ring(db_, ring);
    if (!bird) {
        throw ValidationError("Ave com anilha " + ring + " não encontrada.");
    }
    check_export_target(output_path, app_paths());
    // Compares the files and not their spelling, so a link or a relative path to the template is
    // refused as well. An output that does not exist yet is never the same file.
    if (same_file(output_path, template_file)) {
        throw ValidationError("O ficheiro " + utf8_of(output_path.filename()) +
                              " é o próprio modelo e não pode ser substituído pela ficha.");
    }
    xlsx::WorkbookTemplate book(template_file);
    check_bird_sheet_cells(book, template_file);
    // Must be the sheet check_bird_sheet_cells has just examined; filling another one would bypass
    // that check.
    book.fill(book.active_sheet(), bird_sheet_cells(breeder, *bird));
    create_folder_of(output_path);
    book.save_as(output_path);
    return output_path;
}

}  // namespace plumaris
