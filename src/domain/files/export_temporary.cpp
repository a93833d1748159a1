#include "domain/files/export_temporary.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "domain/files/file_error.h"
#include "util/logging.h"
#include "util/path_text.h"
#include "util/platform.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

constexpr const char* TEMPORARY_MARK = ".plumaris_tmp_";
constexpr std::size_t RANDOM_LENGTH = 6;  // what create_unique_file puts in

auto export_log() {
    return logging::get(logging::APP_SOURCE);
}

fs::path folder_of(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// "aves.csv.plumaris_tmp_W8cHcJ" is a temporary of "aves.csv".
bool is_temporary_of(const std::string& name, const std::string& target_name) {
    const std::string prefix = target_name + TEMPORARY_MARK;
    return name.size() == prefix.size() + RANDOM_LENGTH &&
           name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// The note names the target rather than the temporary: it is written before the
// temporary exists, so a kill between the two leaves nothing unnoted.
fs::path write_note(const fs::path& target, const AppPaths& paths) {
    if (paths.DATA_DIR.empty()) {
        return {};
    }
    fs::path note;
    try {
        const fs::path folder = pending_exports_dir(paths);
        fs::create_directories(folder);
        note = platform::create_unique_file(folder, "export_", ".txt");
        std::ofstream out(note, std::ios::binary | std::ios::trunc);
        out << utf8_of(fs::absolute(target));
        out.close();
        if (!out) {
            throw fs::filesystem_error("Não foi possível escrever a nota", note,
                                       std::make_error_code(std::errc::io_error));
        }
        return note;
    } catch (const std::exception& e) {
        // A data folder that takes no note (a read-only register) must not stop
        // the export; its temporary, if a kill leaves it, still says what it is.
        export_log()->warn("Não foi possível anotar a exportação em curso de {}: {}",
                           utf8_of(target), e.what());
        std::error_code ignored;
        if (!note.empty()) {
            fs::remove(note, ignored);
        }
        return {};
    }
}

std::string read_note(const fs::path& note) {
    std::ifstream in(note, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ExportTemporary::ExportTemporary(const fs::path& target, const AppPaths& paths)
    : target_(target), note_(write_note(target, paths)) {
    try {
        path_ = platform::create_unique_file(folder_of(target),
                                             utf8_of(target.filename()) + TEMPORARY_MARK, "");
    } catch (const fs::filesystem_error& e) {
        discard();
        throw_write_error(target, e.code());
    }
}

ExportTemporary::~ExportTemporary() {
    discard();
}

void ExportTemporary::commit() {
    // The temporary file was made private; the export gets the usual mode.
    platform::give_default_file_mode(path_);
    std::error_code error;
    try {
        // On the disk before the rename: after a power cut the target is the
        // earlier file or the whole new one, never an empty one.
        platform::sync_file(path_);
    } catch (const fs::filesystem_error& e) {
        error = e.code();
    }
    if (!error) {
        fs::rename(path_, target_, error);
    }
    if (error) {
        discard();
        throw_write_error(target_, error);
    }
    path_.clear();
    discard();
}

void ExportTemporary::discard() noexcept {
    std::error_code ignored;
    if (!path_.empty()) {
        fs::remove(path_, ignored);
        path_.clear();
    }
    if (!note_.empty()) {
        fs::remove(note_, ignored);
        note_.clear();
    }
}

bool is_export_temporary_name(const fs::path& file_name) {
    const std::string name = utf8_of(file_name);
    const std::size_t mark = name.rfind(TEMPORARY_MARK);
    return mark != std::string::npos && mark > 0 && is_temporary_of(name, name.substr(0, mark));
}

fs::path pending_exports_dir(const AppPaths& paths) {
    return paths.DATA_DIR / "exports_pending";
}

namespace {

template <class Test>
std::vector<fs::path> entries_of(const fs::path& folder, Test&& keep) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (keep(entry.path())) {
            found.push_back(entry.path());
        }
    }
    return found;
}

}  // namespace

std::vector<fs::path> remove_interrupted_exports(const AppPaths& paths) {
    std::vector<fs::path> removed;
    const auto notes = entries_of(pending_exports_dir(paths), [](const fs::path&) { return true; });
    for (const auto& note : notes) {
        const fs::path target = path_of_utf8(read_note(note));
        const std::string target_name = utf8_of(target.filename());
        const auto leftovers = entries_of(folder_of(target), [&](const fs::path& file) {
            return !target_name.empty() && is_temporary_of(utf8_of(file.filename()), target_name);
        });
        for (const auto& file : leftovers) {
            std::error_code ec;
            if (fs::remove(file, ec)) {
                export_log()->info(
                    "Ficheiro temporário de uma exportação interrompida removido: {}",
                    utf8_of(file));
                removed.push_back(file);
            }
        }
        std::error_code ec;
        fs::remove(note, ec);
    }
    return removed;
}

}  // namespace plumaris
