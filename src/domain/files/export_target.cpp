#include "domain/files/export_target.h"

#include <system_error>
#include <vector>

#include "util/errors.h"
#include "util/path_text.h"
#include "util/validation.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

constexpr const char* JOURNAL_SUFFIXES[] = {"", "-journal", "-wal", "-shm"};

fs::path resolved(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    fs::path canonical = fs::weakly_canonical(ec ? path : absolute, ec);
    return ec ? absolute.lexically_normal() : canonical;
}

std::string swapped_case(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

// Whether the file system holding this existing entry ignores letter case: the
// entry's name with its case swapped finds the entry itself.
bool ignores_case(const fs::path& entry) {
    const std::string name = utf8_of(entry.filename());
    const std::string swapped = swapped_case(name);
    return swapped != name && same_file(entry.parent_path() / path_of_utf8(swapped), entry);
}

// Whether the target names the protected file, which may not exist yet (a
// journal appears only while the database is written).
bool names_file(const fs::path& target, const fs::path& protected_file, bool fold) {
    if (same_file(target, protected_file)) {
        return true;
    }
    const std::string a = utf8_of(target.filename());
    const std::string b = utf8_of(protected_file.filename());
    const bool same_name = fold ? validation::ascii_lower(a) == validation::ascii_lower(b) : a == b;
    return same_name && (same_file(target.parent_path(), protected_file.parent_path()) ||
                         target.parent_path() == resolved(protected_file.parent_path()));
}

bool inside_folder(const fs::path& target, const fs::path& folder) {
    const fs::path resolved_folder = resolved(folder);
    for (fs::path p = target; !p.empty(); p = p.parent_path()) {
        if (same_file(p, folder) || p == resolved_folder) {
            return true;
        }
        if (p == p.parent_path()) {
            break;
        }
    }
    return false;
}

// The folders of the program's own files: its assets (icons, templates), the
// window sizes and photo copies kept under the program directory, the seed
// database of the installation. Empty roots (tests that set none) are skipped.
std::vector<fs::path> program_folders(const AppPaths& paths) {
    std::vector<fs::path> folders;
    for (const fs::path& folder :
         {paths.ASSETS_DIR, paths.PROGRAM_DIR / "data", paths.INSTALL_DIR / "data"}) {
        if (!folder.empty() && folder != "data") {
            folders.push_back(folder);
        }
    }
    return folders;
}

}  // namespace

bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

void check_export_target(const fs::path& target, const AppPaths& paths) {
    const fs::path resolved_target = resolved(target);
    const std::string name = utf8_of(target.filename());
    const bool fold = ignores_case(paths.DATA_DIR);
    for (const char* suffix : JOURNAL_SUFFIXES) {
        fs::path file = paths.DB_PATH;
        file += suffix;
        if (names_file(resolved_target, file, fold)) {
            throw ValidationError("O ficheiro " + name + (*suffix ? " pertence à" : " é a") +
                                  " base de dados do programa e não pode ser substituído por "
                                  "uma exportação.");
        }
    }
    if (inside_folder(resolved_target, paths.BACKUP_DIR)) {
        throw ValidationError("O ficheiro " + name +
                              " ficaria na pasta das cópias de segurança, que não pode receber "
                              "exportações.");
    }
    // The lock, the log, the photo copies, the declarations the program fills,
    // the notes of exports in progress: none may be replaced, and a file put
    // there could be taken for one of them.
    if (!paths.DATA_DIR.empty() && inside_folder(resolved_target, paths.DATA_DIR)) {
        throw ValidationError("O ficheiro " + name +
                              " ficaria na pasta de dados do programa, que não pode receber "
                              "exportações. Escolhe outra pasta.");
    }
    for (const fs::path& folder : program_folders(paths)) {
        if (inside_folder(resolved_target, folder)) {
            throw ValidationError("O ficheiro " + name +
                                  " ficaria numa pasta do próprio programa, que não pode receber "
                                  "exportações. Escolhe outra pasta.");
        }
    }
}

}  // namespace plumaris
