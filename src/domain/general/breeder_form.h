#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>

namespace plumaris {

class DatabaseManager;

// One field of the breeder form and its label on the page.
struct BreederField {
    const char* field;
    const char* label;
};

inline constexpr std::array<BreederField, 15> BREEDER_FIELDS = {{
    {"name", "NOME"},
    {"nif", "NIF"},
    {"bi_cc", "BI ou CC"},
    {"phone", "TEL/TELEMÓVEL"},
    {"address", "ENDEREÇO"},
    {"postal_code", "CÓDIGO POSTAL"},
    {"locality", "LOCALIDADE"},
    {"email", "E-MAIL"},
    {"district", "DISTRITO"},
    {"cites_number", "Nº DE REGISTO NACIONAL CITES"},
    {"excel_template_path", "Livro modelo"},
    // The federation's or the authority's breeder number, the veterinary
    // authority's (DGAV) registration, and the exotic-species licence
    // (Decreto-Lei 92/2019) with the day it expires.
    {"breeder_number", "Nº DE CRIADOR"},
    {"vet_authority_number", "Nº DE REGISTO NA DGAV"},
    {"licence_number", "Nº DA LICENÇA (ESPÉCIES EXÓTICAS)"},
    {"licence_expiry", "VALIDADE DA LICENÇA"},
}};

// The breeder form as field -> text.
using BreederForm = std::map<std::string, std::string>;

// The declaration template shipped with the program (it may be missing).
std::filesystem::path default_declaration_template();

// Whether a file name has a spreadsheet extension (.xlsm, .xlsx, .xltm, .xltx), any case.
bool has_spreadsheet_extension(const std::filesystem::path& path);

// A leading "~" (alone or before a separator) replaced by the user's home folder.
std::string expand_home(const std::string& path_text);

// The typed template path when it names an existing spreadsheet file, else the
// default declaration template (whether or not that exists).
std::string normalize_template_path(const std::string& path_text);

// Refuses a breeder field the register cannot keep (a NUL byte, ill-formed UTF-8,
// beyond the length limits), named by its label on the page.
void check_breeder_form(const BreederForm& form);

// The breeder's record, as the breeder page and the declaration read it.
class BreederService {
  public:
    explicit BreederService(DatabaseManager& db) : db_(db) {}

    // The stored record with its template path normalised; when normalising
    // changed the stored text, the whole record is stored again first.
    BreederForm load_breeder_form();
    // Checks the form (check_breeder_form), then stores it. A register opened
    // only to be read still fills the declaration from what it holds: an
    // unchanged form needs no write, and only a changed one meets the refusal.
    void save_breeder_form(const BreederForm& form);

  private:
    DatabaseManager& db_;
};

}  // namespace plumaris
