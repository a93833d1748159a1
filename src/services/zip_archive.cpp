/*
 * Wraps libzip handles for reading entries, writing a one-file archive and editing an existing
 * one, and reports libzip's failures as ZipError. The reading methods share one chunk loop,
 * read_entry, and differ only in the sink that receives the data: a string, a string with a limit,
 * or a file. Additions and replacements are merely recorded when requested; libzip reads their
 * sources and writes the archive in zip_close, so sources must last until then. A handle ends in
 * exactly one zip_close that succeeds or in zip_discard, which drops pending changes.
 */
#include "services/zip_archive.h"

#include <zip.h>

#include <array>
#include <fstream>

#include "core/platform.h"

namespace plumaris::archive {

namespace fs = std::filesystem;

namespace {

std::string error_text(int code) {
    // The text belongs to the error object, so it is copied into a string before zip_error_fini
    // releases it.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

[[noreturn]] void fail(const fs::path& path, const std::string& reason) {
    throw ZipError(path.string() + ": " + reason);
}

zip_t* open_archive(const fs::path& path, int flags) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), flags, &code);
    if (!archive) {
        fail(path, error_text(code));
    }
    return archive;
}

void close_or_fail(zip_t* archive, const fs::path& path) {
    // A zip_close that fails leaves the handle open, so it still has to be discarded. The reason
    // is copied first because its text goes away with the handle.
    if (zip_close(archive) != 0) {
        std::string reason = zip_strerror(archive);
        zip_discard(archive);
        fail(path, reason);
    }
}

// An archive with no entry is only its end-of-central-directory record; libzip
// writes nothing at all for one, so it is written here.
void write_empty_archive(const fs::path& path) {
    // The four signature bytes are followed by 18 zero bytes: no entries, a directory of size 0 at
    // offset 0, and no comment.
    std::array<char, 22> record{'P', 'K', 5, 6};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(record.data(), record.size());
    out.close();
    // Closing flushes the stream, so testing it afterwards also catches a write that failed late,
    // as on a full disk.
    if (!out) {
        fail(path, "não foi possível escrever o arquivo");
    }
}

}  // namespace

Reader::Reader(const fs::path& path) : archive_(open_archive(path, ZIP_RDONLY)) {}

Reader::~Reader() {
    // Nothing is ever changed through a Reader, so the handle is dropped without zip_close's
    // attempt to write.
    zip_discard(archive_);
}

bool Reader::has_entry(const std::string& name) const {
    return zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

std::vector<std::string> Reader::entry_names() const {
    std::vector<std::string> names;
    zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // An entry whose name libzip cannot give is left out, so this list can be shorter than
        // that of entries(), which raises instead.
        if (const char* name = zip_get_name(archive_, i, 0)) {
            names.emplace_back(name);
        }
    }
    return names;
}

namespace {

// Calls sink(data, size) for every chunk of the entry; checksum errors surface
// on the last read.
// The sink may raise; the entry is closed all the same.
template <class Sink>
void read_entry(zip_t* archive, const std::string& name, Sink&& sink) {
    // The deleter closes the entry on every way out, including an exception from the sink or from
    // the read errors below.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(archive, name.c_str(), 0),
                                                           zip_fclose);
    if (!file) {
        throw ZipError(name + ": " + zip_strerror(archive));
    }
    std::array<char, 64 * 1024> buffer;
    for (;;) {
        zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
        if (got < 0) {
            throw ZipError(name + ": " + zip_file_strerror(file.get()));
        }
        if (got == 0) {
            break;
        }
        sink(buffer.data(), static_cast<std::size_t>(got));
    }
}

}  // namespace

std::string Reader::read(const std::string& name) const {
    std::string data;
    read_entry(archive_, name,
               [&](const char* chunk, std::size_t size) { data.append(chunk, size); });
    return data;
}

std::vector<EntryInfo> Reader::entries() const {
    std::vector<EntryInfo> found;
    zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
            throw ZipError(zip_strerror(archive_));
        }
        // The valid bits say which fields libzip filled in; a field without its bit becomes an
        // empty name or a size of 0.
        EntryInfo entry;
        entry.name = (stat.valid & ZIP_STAT_NAME) && stat.name ? stat.name : "";
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        entry.compressed_size = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
        found.push_back(std::move(entry));
    }
    return found;
}

std::string Reader::read_limited(const std::string& name, std::size_t max_bytes) const {
    std::string data;
    read_entry(archive_, name, [&](const char* chunk, std::size_t size) {
        // data never grows past max_bytes, so the subtraction cannot wrap, as adding the two sizes
        // could. With a limit of 100 and 90 bytes held, a chunk of 10 fits and one of 11 raises
        // before it is appended.
        if (size > max_bytes - data.size()) {
            throw ZipError(name + ": larger than " + std::to_string(max_bytes) + " bytes");
        }
        data.append(chunk, size);
    });
    return data;
}

void Reader::extract(const std::string& name, const fs::path& target) const {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) {
        fail(target, "não foi possível criar o ficheiro");
    }
    read_entry(archive_, name, [&](const char* chunk, std::size_t size) {
        out.write(chunk, static_cast<std::streamsize>(size));
    });
    out.close();
    if (!out) {
        fail(target, "não foi possível escrever o ficheiro");
    }
}

void write_single_file_archive(const fs::path& path, const std::optional<fs::path>& file,
                               const std::string& entry_name) {
    if (!file) {
        write_empty_archive(path);
        return;
    }
    // Checked before the archive is opened, so an input file that cannot be reached leaves an
    // existing archive at path as it was.
    const std::optional<std::time_t> modified = platform::modification_time(*file);
    if (!modified) {
        fail(*file, "ficheiro inacessível");
    }
    zip_t* archive = open_archive(path, ZIP_CREATE | ZIP_TRUNCATE);
    // Offset 0 and length -1 take the whole file, which is read only when the archive is closed.
    zip_source_t* source = zip_source_file(archive, file->c_str(), 0, -1);
    zip_int64_t index = source ? zip_file_add(archive, entry_name.c_str(), source, 0) : -1;
    if (index < 0) {
        std::string reason = zip_strerror(archive);
        // The archive owns the source only once zip_file_add succeeds; until then it has to be
        // freed here.
        if (source) {
            zip_source_free(source);
        }
        zip_discard(archive);
        fail(path, reason);
    }
    if (zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, 0) != 0 ||
        zip_file_set_mtime(archive, index, *modified, 0) != 0) {
        std::string reason = zip_strerror(archive);
        zip_discard(archive);
        fail(path, reason);
    }
    close_or_fail(archive, path);
}

Editor::Editor(const fs::path& path) : archive_(open_archive(path, 0)) {}

Editor::~Editor() {
    // Still set only if commit() was not called: the pending changes are then dropped and the file
    // stays as it was.
    if (archive_) {
        zip_discard(archive_);
    }
}

std::int64_t Editor::index_of(const std::string& name) const {
    return zip_name_locate(archive_, name.c_str(), 0);
}

void Editor::replace(const std::string& name, std::string data) {
    // Each string lives in its own allocation, because growing the vector would move the strings
    // themselves, and a short string keeps its bytes inside the object that libzip points to.
    buffers_.push_back(std::make_unique<std::string>(std::move(data)));
    const std::string& kept = *buffers_.back();
    zip_source_t* source = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
    if (!source) {
        throw ZipError(name + ": " + zip_strerror(archive_));
    }
    zip_int64_t index = index_of(name);
    // A known name keeps its place in the archive with new contents; an unknown one is added as a
    // new entry.
    bool ok = index >= 0 ? zip_file_replace(archive_, index, source, 0) == 0
                         : zip_file_add(archive_, name.c_str(), source, 0) >= 0;
    if (!ok) {
        zip_source_free(source);
        throw ZipError(name + ": " + zip_strerror(archive_));
    }
}

void Editor::remove(const std::string& name) {
    // A name that is not in the archive is not an error; there is simply nothing to delete.
    zip_int64_t index = index_of(name);
    if (index >= 0 && zip_delete(archive_, index) != 0) {
        throw ZipError(name + ": " + zip_strerror(archive_));
    }
}

void Editor::commit() {
    // The member is cleared first so that the destructor does not discard a handle already closed
    // or discarded here. It stays null, so commit() must be the last call on an Editor.
    zip_t* archive = archive_;
    archive_ = nullptr;
    if (zip_close(archive) != 0) {
        std::string reason = zip_strerror(archive);
        zip_discard(archive);
        throw ZipError(reason);
    }
}

}  // namespace plumaris::archive
