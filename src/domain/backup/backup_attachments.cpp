/*
 * Moves the user's photos and documents between their folders on disk and a backup archive. On the
 * way out, the folders are walked into a sorted list of files with their archive names. On the way
 * back, entry names are sorted into kinds, the accepted files are extracted to a temporary folder,
 * and a later call writes them to their targets by rename. Both directions use the same name
 * check, so a name that a restore would refuse is left out when archiving. The stored photo paths
 * are changed separately, from the names the staged files report.
 */
#include "domain/backup/backup_attachments.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <set>
#include <stdexcept>
#include <system_error>

#include "domain/birds/bird_photos.h"
#include "domain/files/zip_archive.h"
#include "util/path_text.h"
#include "util/platform.h"

namespace plumaris::backup_attachments {

namespace fs = std::filesystem;

namespace {

// Serves as the archive folder's name and as the parent folder that marks a stored path as a copy.
// With another value, entries under "photos/" in existing archives would be classed as other and
// not restored.
constexpr const char* PHOTOS = "photos";

// A name a restore would write somewhere else than under its folder, or that
// another system would read so: no empty, "." or ".." part, no backslash, no
// drive colon, no control character.
bool safe_relative(const std::string& relative) {
    // The loop also runs when start equals the size, so an empty text or a trailing slash yields a
    // last empty part and is refused: "a/" gives "a", then "" at position 2.
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string part = relative.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    // The bytes are taken as unsigned char because UTF-8 letters beyond ASCII use bytes above 127,
    // and a negative value passed to std::iscntrl is undefined.
    return std::none_of(relative.begin(), relative.end(),
                        [](unsigned char c) { return c == '\\' || c == ':' || std::iscntrl(c); });
}

// The path's parts joined with "/", as every archive names its entries.
std::string generic_utf8(const fs::path& relative) {
    std::string text;
    for (const auto& part : relative) {
        text += (text.empty() ? "" : "/") + utf8_of(part);
    }
    return text;
}

// The slash right after the folder's name is required, so neither "photos2/a.jpg" nor a bare
// "photos" belongs to "photos". The pointer refers into the caller's vector and is valid only as
// long as that is unchanged.
const Folder* folder_of(const std::string& entry, const std::vector<Folder>& folders) {
    for (const auto& folder : folders) {
        if (entry.size() > folder.entry.size() &&
            entry.compare(0, folder.entry.size(), folder.entry) == 0 &&
            entry[folder.entry.size()] == '/') {
            return &folder;
        }
    }
    return nullptr;
}

// Answers false whenever equality cannot be shown, so that put_in_place writes the file again.
bool same_content(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // A size that cannot be read comes back as the largest value, so two failures would look
    // equal; the last test of ec catches that.
    if (!fs::is_regular_file(b, ec) || fs::file_size(a, ec) != fs::file_size(b, ec) || ec) {
        return false;
    }
    std::ifstream left(a, std::ios::binary);
    std::ifstream right(b, std::ios::binary);
    std::string x(std::size_t{64} * 1024, '\0');
    std::string y(std::size_t{64} * 1024, '\0');
    // The last block is usually short, and the buffers still hold old bytes after it, so only
    // gcount bytes are compared. A file of 100 KiB takes a block of 64 and one of 36, which sets
    // the end-of-file state and ends the loop.
    while (left && right) {
        left.read(x.data(), static_cast<std::streamsize>(x.size()));
        right.read(y.data(), static_cast<std::streamsize>(y.size()));
        if (left.gcount() != right.gcount() ||
            x.compare(0, static_cast<std::size_t>(left.gcount()), y, 0,
                      static_cast<std::size_t>(right.gcount())) != 0) {
            return false;
        }
    }
    // A stream that could not be opened, or that broke while reading, also leaves the loop but has
    // not reached its end, so it does not count as equal.
    return left.eof() && right.eof();
}

// Zero stands for an unknown time, which files_to_archive records when it cannot read one; the
// file then keeps the time of its writing.
void set_modified(const fs::path& file, std::time_t modified) {
    if (modified > 0) {
        std::error_code ignored;  // the time is a courtesy; the content is what counts
        fs::last_write_time(
            file,
            std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(modified)),
            ignored);
    }
}

}  // namespace

std::vector<Folder> folders() {
    const fs::path photos = birds::photo_folder();
    return {{PHOTOS, photos}, {"documents", photos.parent_path() / "documents"}};
}

std::vector<File> files_to_archive(const std::vector<Folder>& folders) {
    std::vector<File> files;
    for (const auto& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder.path, ec)) {
            continue;
        }
        for (auto it = fs::recursive_directory_iterator(folder.path, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code entry_ec;
            const std::string name = utf8_of(it->path().filename());
            // is_regular_file looks through a link to its target, so links need their own test to
            // stay out of the archive.
            if (!it->is_regular_file(entry_ec) || it->is_symlink(entry_ec) ||
                backup_files::starts_with(name, backup_files::TEMPORARY_PREFIX)) {
                continue;
            }
            const std::string relative = generic_utf8(it->path().lexically_relative(folder.path));
            if (!safe_relative(relative)) {
                continue;  // a name no restore would write back
            }
            files.push_back({folder.entry + "/" + relative, it->path(),
                             platform::modification_time(it->path()).value_or(0),
                             it->file_size(entry_ec)});
        }
    }
    // Directory iteration has no defined order; sorting gives the same files the same sequence on
    // each run.
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.entry < b.entry; });
    return files;
}

// Judges by the extension alone, in lower case: "KIWI.JPG" is looked up as ".jpg". A file without
// an extension counts as not compressed.
bool compressed_already(const fs::path& file) {
    static const std::set<std::string> packed = {".jpg",  ".jpeg", ".png", ".gif",
                                                 ".webp", ".heic", ".pdf", ".zip",
                                                 ".xlsx", ".docx", ".mp4", ".mov"};
    std::string extension = utf8_of(file.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return packed.count(extension) > 0;
}

Place place_of(const std::string& entry, const std::vector<Folder>& folders) {
    const Folder* folder = folder_of(entry, folders);
    if (!folder) {
        return Place::other;
    }
    // folder_of has made sure of the slash, so skipping one more character stays within the text;
    // "photos/" leaves an empty rest.
    std::string relative = entry.substr(folder->entry.size() + 1);
    if (relative.empty()) {
        return Place::folder;
    }
    // The trailing slash goes before the check, which would refuse it as an empty part.
    // "photos/2024/" is then a folder, while "photos/../" and "photos//" are unsafe.
    if (relative.back() == '/') {
        relative.pop_back();
        return safe_relative(relative) ? Place::folder : Place::unsafe;
    }
    return safe_relative(relative) ? Place::attached : Place::unsafe;
}

// Works in two passes: every entry is judged and the declared sizes are added up before anything
// is extracted, so a bad name, a duplicate, a protected file or an excessive total is refused
// without writing a file.
Staged::Staged(const archive::Reader& reader, const std::vector<Folder>& folders,
               const fs::path& work_dir, const ProgressSpan& progress) {
    std::vector<archive::EntryInfo> carried;
    std::set<std::string> seen;
    std::uint64_t total = 0;
    for (const auto& entry : reader.entries()) {
        switch (place_of(entry.name, folders)) {
            case Place::unsafe:
                throw std::invalid_argument("contém o ficheiro " + entry.name +
                                            ", cujo nome sairia da sua pasta");
            case Place::attached:
                // Two entries of one name would share one target, and the order of extraction
                // would decide which content stays.
                if (!seen.insert(entry.name).second) {
                    throw std::invalid_argument("contém duas vezes o ficheiro " + entry.name);
                }
                if (entry.encrypted) {
                    throw std::invalid_argument("o ficheiro " + entry.name +
                                                " está protegido por palavra-passe");
                }
                total += entry.size;
                carried.push_back(entry);
                break;
            case Place::folder:
            case Place::other:
                break;
        }
    }
    // The shift by 20 turns bytes into MB for the message: a total of 17 GiB is shown as 17408
    // against the limit of 16384.
    if (total > MAX_ATTACHED_BYTES) {
        throw std::invalid_argument(
            "as fotos e documentos teriam " + std::to_string(total >> 20) + " MB, mais do que os " +
            std::to_string(MAX_ATTACHED_BYTES >> 20) + " MB que o programa aceita");
    }
    // No temporary folder is made here; the object stays empty and put_in_place does nothing.
    if (carried.empty()) {
        return;
    }
    folder_.emplace(work_dir);
    std::uint64_t done = 0;
    for (const auto& entry : carried) {
        // This cannot be null: only entries that place_of matched to one of these same folders
        // were carried.
        const Folder& folder = *folder_of(entry.name, folders);
        const std::string relative = entry.name.substr(folder.entry.size() + 1);
        // Staged files are named by a running number, so "photos/a.jpg" and "documents/a.jpg"
        // become "0" and "1" without colliding or needing subfolders.
        const fs::path staged = folder_->path() / std::to_string(files_.size());
        reader.extract(entry.name, staged, entry.size);
        done += entry.size;
        // The total is zero when all the carried files are empty; the test avoids dividing by it.
        progress.step(total ? static_cast<double>(done) / static_cast<double>(total) : 1.0,
                      "A extrair as fotos");
        files_.push_back(
            {entry.name, folder.path / path_of_utf8(relative), staged, entry.modified});
    }
}

// Names with a further slash are left out: "photos/kiwi.jpg" gives "kiwi.jpg",
// "photos/2024/kiwi.jpg" gives nothing. This matches relocate_photo_paths, which compares only a
// bare file name directly under the photos folder.
std::vector<std::string> Staged::photo_names() const {
    std::vector<std::string> names;
    const std::string lead = std::string(PHOTOS) + "/";
    for (const auto& file : files_) {
        if (backup_files::starts_with(file.name, lead) &&
            file.name.find('/', lead.size()) == std::string::npos) {
            names.push_back(file.name.substr(lead.size()));
        }
    }
    return names;
}

// Files are placed one by one, and an exception leaves the earlier ones in place. A second call
// skips those that already match. The object must still own its temporary folder, since the staged
// copies are read from there.
void Staged::put_in_place() const {
    for (const auto& file : files_) {
        if (same_content(file.staged, file.target)) {
            continue;
        }
        fs::create_directories(file.target.parent_path());
        // Beside the target, so the rename is one step on one disk.
        const fs::path partial = platform::create_unique_file(
            file.target.parent_path(), backup_files::TEMPORARY_PREFIX, ".part");
        try {
            // The unique file exists already, so the copy has to be allowed to overwrite it. Mode
            // and time are dealt with before the rename, while the file still has its temporary
            // name.
            fs::copy_file(file.staged, partial, fs::copy_options::overwrite_existing);
            platform::give_default_file_mode(partial);
            set_modified(partial, file.modified);
            fs::rename(partial, file.target);
        } catch (...) {
            // Cleaning up reports through an error code, so a failure here does not replace the
            // exception being passed on.
            std::error_code ignored;
            fs::remove(partial, ignored);
            throw;
        }
    }
}

void relocate_photo_paths(const fs::path& database, const std::vector<std::string>& photo_names,
                          const fs::path& photo_folder) {
    if (photo_names.empty()) {
        return;
    }
    const std::set<std::string> carried(photo_names.begin(), photo_names.end());
    SQLite::Database conn(utf8_of(database), SQLite::OPEN_READWRITE);
    // Both columns change in one transaction; an exception before the commit rolls back all the
    // updates.
    SQLite::Transaction tx(conn);
    for (const char* column : {"photo_original", "photo_thumb"}) {
        // The changes are collected first and applied after the query has run to its end, so rows
        // are not altered while they are being read.
        std::vector<std::pair<std::int64_t, std::string>> moved;
        SQLite::Statement photos(conn, std::string("SELECT id, ") + column + " FROM birds WHERE " +
                                           column + " IS NOT NULL AND " + column + " <> ''");
        while (photos.executeStep()) {
            // The stored path may come from another system: either separator.
            std::string stored = photos.getColumn(1).getString();
            std::replace(stored.begin(), stored.end(), '\\', '/');
            const fs::path recorded = path_of_utf8(stored);
            const std::string name = utf8_of(recorded.filename());
            // A stored "C:\old\photos\kiwi.jpg" passes with the parent "photos" and the name
            // "kiwi.jpg", provided the archive carries that name.
            if (utf8_of(recorded.parent_path().filename()) != PHOTOS || !carried.count(name)) {
                continue;  // a photo the bird refers to where it lay, not a copy
            }
            const std::string wanted = utf8_of(photo_folder / path_of_utf8(name));
            // Compared with the text as stored, not the copy with replaced separators, so a path
            // that differs only in its separators is rewritten too.
            if (wanted != photos.getColumn(1).getString()) {
                moved.emplace_back(photos.getColumn(0).getInt64(), wanted);
            }
        }
        SQLite::Statement update(conn,
                                 std::string("UPDATE birds SET ") + column + " = ? WHERE id = ?");
        for (const auto& [id, path] : moved) {
            update.bind(1, path);
            update.bind(2, id);
            update.exec();
            // SQLite refuses new bindings on a statement that has run until it is reset.
            update.reset();
        }
    }
    tx.commit();
}

}  // namespace plumaris::backup_attachments
