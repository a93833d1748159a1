/*
 * Checks, loads and stores the breeder's record, and settles which spreadsheet serves as the
 * declaration template. Loading takes the stored values, keeps the fields listed in BREEDER_FIELDS
 * and passes the template path through normalize_template_path, which falls back to the shipped
 * template. Saving validates the form first, so a refused field stops it before the database is
 * touched. A register opened read-only is loaded the same way but not written back.
 */
#include "domain/general/breeder_form.h"

#include <system_error>

#include "store/database.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/validation.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

// HOME wins over USERPROFILE when both are set. A variable that is set but empty counts as unset,
// and an empty path tells expand_home that no folder was found.
fs::path home_folder() {
    for (const char* name : {"HOME", "USERPROFILE"}) {
        auto value = process_env(name);
        if (value && !value->empty()) {
            return fs::path(*value);
        }
    }
    return {};
}

}  // namespace

fs::path default_declaration_template() {
    return app_paths().ASSETS_DIR / "templates" / "Declaracao_de_Cedencia.xlsx";
}

bool has_spreadsheet_extension(const fs::path& path) {
    const std::string extension = validation::ascii_lower(utf8_of(path.extension()));
    return extension == ".xlsm" || extension == ".xlsx" || extension == ".xltm" ||
           extension == ".xltx";
}

std::string expand_home(const std::string& path_text) {
    if (path_text.empty() || path_text[0] != '~') {
        return path_text;
    }
    if (path_text.size() > 1 && path_text[1] != '/' && path_text[1] != '\\') {
        return path_text;  // "~user" names another account; left as typed
    }
    fs::path home = home_folder();
    if (home.empty()) {
        return path_text;
    }
    // Dropping just the "~" keeps the typed separator: "~/a.xlsx" with home "/home/u" gives
    // "/home/u/a.xlsx", and "~" alone gives the home folder.
    return utf8_of(home) + path_text.substr(1);
}

std::string normalize_template_path(const std::string& path_text) {
    std::string candidate = expand_home(validation::clean_text(path_text));
    if (!candidate.empty()) {
        std::error_code ec;
        const fs::path path = path_of_utf8(candidate);
        // With the error code, a path that cannot be examined counts as no regular file instead of
        // throwing, so the default template is returned.
        if (fs::is_regular_file(path, ec) && has_spreadsheet_extension(path)) {
            return candidate;
        }
    }
    return utf8_of(default_declaration_template());
}

void check_breeder_form(const BreederForm& form) {
    for (const auto& [field, label] : BREEDER_FIELDS) {
        const auto found = form.find(field);
        if (found == form.end()) {
            continue;
        }
        const bool is_path = std::string_view(field) == "excel_template_path";
        validation::check_text(found->second, std::string("O campo \"") + label + "\"",
                               is_path ? validation::PATH_TEXT_MAX : validation::SHORT_TEXT_MAX);
    }
    // The licence alert counts the days to this one.
    if (const auto expiry = form.find("licence_expiry");
        expiry != form.end() && !validation::clean_text(expiry->second).empty()) {
        validation::require_iso_date(expiry->second, "A validade da licença");
    }
}

BreederForm BreederService::load_breeder_form() {
    BreederForm form;
    for (const auto& [field, value] : db_.get_breeder_info()) {
        form[field] = value.value_or("");
    }
    BreederForm record;
    for (const auto& field : BREEDER_FIELDS) {
        // A listed field with nothing stored becomes an empty text, and a stored field outside the
        // list is left out, so the record holds exactly the listed keys.
        record[field.field] = form[field.field];
    }
    const std::string normalized = normalize_template_path(record["excel_template_path"]);
    if (normalized != record["excel_template_path"]) {
        record["excel_template_path"] = normalized;
        // A register opened only to be read keeps the path as it is stored; the
        // form shows it normalised all the same.
        if (!db_.read_only()) {
            db_.save_breeder_info(record);
        }
    }
    return record;
}

void BreederService::save_breeder_form(const BreederForm& form) {
    check_breeder_form(form);
    // The maps are compared key by key, so a form lacking one of the listed fields counts as
    // changed. Loading here cannot write, as the register is read-only.
    if (db_.read_only() && form == load_breeder_form()) {
        return;
    }
    db_.save_breeder_info(form);
}

}  // namespace plumaris
