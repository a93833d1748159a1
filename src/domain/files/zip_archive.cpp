/*
 * Reads, writes and edits ZIP archives through libzip's C interface and turns its failures into
 * ZipError with a Portuguese reason. A read looks the name up, opens the entry and hands its
 * decompressed bytes chunk by chunk to a sink, which stores, limits or stops them. Writing and
 * editing only queue sources on an open handle; zip_close reads their contents and writes the
 * archive, so the data behind a source must live until then. A handle is released once, by a
 * successful zip_close or else by zip_discard, and the error paths are ordered around that rule.
 */
#include "domain/files/zip_archive.h"

#include <zip.h>

#include <array>
#include <cerrno>
#include <fstream>

#include "util/path_text.h"
#include "util/platform.h"

namespace plumaris::archive {

namespace fs = std::filesystem;

namespace {

// The system's reason when there is one of its own, else none.
std::string system_reason(int error) {
    return platform::describe_system_error(error);
}

// libzip's error as a Portuguese clause; libzip's own texts are English.
std::string reason_for(int code, int system_error) {
    // A system error says more than libzip's code: a failed open with "permission denied" gives
    // that reason, not the general "could not open" of ZIP_ER_OPEN.
    if (std::string system = system_reason(system_error); !system.empty()) {
        return system;
    }
    switch (code) {
        case ZIP_ER_NOZIP:
            return "não é um arquivo ZIP";
        case ZIP_ER_NOENT:
        case ZIP_ER_OPEN:
            return "não foi possível abrir o ficheiro";
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
        case ZIP_ER_TELL:
        case ZIP_ER_EOF:
            return "não foi possível ler o ficheiro";
        case ZIP_ER_CRC:
        case ZIP_ER_ZLIB:
        case ZIP_ER_INCONS:
        case ZIP_ER_COMPRESSED_DATA:
            return "o arquivo ZIP está danificado";
        case ZIP_ER_MULTIDISK:
            return "é um arquivo ZIP repartido por vários ficheiros";
        case ZIP_ER_COMPNOTSUPP:
            return "usa um método de compressão que o programa não lê";
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return "está protegido por palavra-passe";
        case ZIP_ER_WRITE:
        case ZIP_ER_TMPOPEN:
        case ZIP_ER_RENAME:
        case ZIP_ER_CLOSE:
        case ZIP_ER_REMOVE:
            return "não foi possível escrever o arquivo";
        case ZIP_ER_MEMORY:
            return "não há memória suficiente";
        default:
            return "erro do arquivo ZIP (código " + std::to_string(code) + ")";
    }
}

// The system part of a libzip error is an errno only for type ZIP_ET_SYS. For zlib errors it is a
// zlib code, which would be described as an unrelated system error, so 0 is passed instead.
std::string reason_of(zip_error_t* error) {
    const int system =
        zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
    return reason_for(zip_error_code_zip(error), system);
}

// Leaves the archive open: for handles that a Reader or Editor owns and releases in its
// destructor.
[[noreturn]] void fail_with(zip_error_t* error) {
    throw ZipError(reason_of(error), zip_error_code_zip(error));
}

// Discards the archive, then raises its error.
[[noreturn]] void discard_and_fail(zip_t* archive) {
    // The error belongs to the archive and goes away with it, so the reason and code are copied
    // out before zip_discard.
    ZipError error(reason_of(zip_get_error(archive)), zip_error_code_zip(zip_get_error(archive)));
    zip_discard(archive);
    throw error;
}

// Returns a handle the caller must close or discard. On failure there is no handle to ask for an
// error, only the code libzip stored.
zip_t* open_archive(const fs::path& path, int flags) {
    int code = 0;
    errno = 0;
    // libzip takes file names in UTF-8 on every system.
    zip_t* archive = zip_open(utf8_of(path).c_str(), flags, &code);
    if (!archive) {
        // errno is consulted only for the codes where a system call failed; with the others it
        // could hold something unrelated. It is cleared before the call so that an older value is
        // not reported.
        const int system = code == ZIP_ER_OPEN || code == ZIP_ER_READ ? errno : 0;
        throw ZipError(reason_for(code, system), code);
    }
    return archive;
}

// An archive with no entry is only its end-of-central-directory record; libzip
// writes nothing at all for one, so it is written here.
void write_empty_archive(const fs::path& path) {
    // The four signature bytes are given; the other 18 are zero-initialised, which states no
    // entries, no directory size and no comment.
    std::array<char, 22> record{'P', 'K', 5, 6};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(record.data(), record.size());
    out.close();
    // Tested after close(), because buffered bytes may reach the disk, and fail, only there.
    if (!out) {
        throw ZipError("não foi possível escrever o arquivo");
    }
}

// Raises for a missing name, so callers can cast the index to libzip's unsigned type without
// turning -1 into a huge index.
zip_int64_t locate(zip_t* archive, const std::string& name) {
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    if (index < 0) {
        throw ZipError("não contém " + name, ZIP_ER_NOENT);
    }
    return index;
}

// Closes the entry however read_entry is left, also when the sink raises.
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Calls sink(data, size) for every chunk of the entry until the sink returns
// false or the entry ends; checksum errors surface on the last read.
template <class Sink>
void read_entry(zip_t* archive, const std::string& name, Sink&& sink) {
    std::unique_ptr<zip_file_t, FileCloser> file(
        zip_fopen_index(archive, static_cast<zip_uint64_t>(locate(archive, name)), 0));
    if (!file) {
        fail_with(zip_get_error(archive));
    }
    std::array<char, 256 * 1024> buffer;
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
        // Read errors are kept on the open entry, not on the archive, so they are fetched from
        // there.
        if (got < 0) {
            fail_with(zip_file_get_error(file.get()));
        }
        // A sink that stops early also skips the read that would report a wrong checksum, so a
        // partial read is not verified.
        if (got == 0 || !sink(buffer.data(), static_cast<std::size_t>(got))) {
            return;
        }
    }
}

}  // namespace

Reader::Reader(const fs::path& path) : archive_(open_archive(path, ZIP_RDONLY)) {}

// Nothing was changed through this handle, so it is dropped without zip_close's attempt to write.
Reader::~Reader() {
    zip_discard(archive_);
}

bool Reader::has_entry(const std::string& name) const {
    return zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

namespace {

// libzip marks in `valid` which fields it filled in. A field without its mark becomes empty, zero
// or false here, so a size of 0 can also mean "not known".
EntryInfo entry_at(zip_t* archive, zip_uint64_t index) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, index, 0, &st) != 0) {
        fail_with(zip_get_error(archive));
    }
    EntryInfo info;
    info.name = (st.valid & ZIP_STAT_NAME) && st.name ? st.name : "";
    info.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    info.compressed_size = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    info.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    info.modified = (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0;
    return info;
}

}  // namespace

EntryInfo Reader::entry_info(const std::string& name) const {
    return entry_at(archive_, static_cast<zip_uint64_t>(locate(archive_, name)));
}

std::string Reader::read(const std::string& name) const {
    std::string data;
    read_entry(archive_, name, [&](const char* chunk, std::size_t size) {
        data.append(chunk, size);
        return true;
    });
    return data;
}

std::vector<EntryInfo> Reader::entries() const {
    std::vector<EntryInfo> found;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        found.push_back(entry_at(archive_, static_cast<zip_uint64_t>(i)));
    }
    return found;
}

std::string Reader::read_limited(const std::string& name, std::size_t max_bytes) const {
    std::string data;
    read_entry(archive_, name, [&](const char* chunk, std::size_t size) {
        // Written as a subtraction because data.size() + size could overflow, while data never
        // holds more than max_bytes. With a limit of 100 and 90 bytes held, a chunk of 10 fits and
        // one of 11 raises before it is appended.
        if (size > max_bytes - data.size()) {
            throw ZipError(
                "a entrada " + name + " passa de " + std::to_string(max_bytes) + " bytes",
                ZIP_ER_INCONS);
        }
        data.append(chunk, size);
        return true;
    });
    return data;
}

std::string Reader::read_head(const std::string& name, std::size_t count) const {
    std::string data;
    read_entry(archive_, name, [&](const char* chunk, std::size_t size) {
        // The chunk is cut to what is still missing: for a count of 10, a first chunk of 4096
        // bytes adds 10, and the size test then ends the reading.
        data.append(chunk, std::min(size, count - data.size()));
        return data.size() < count;
    });
    return data;
}

// A failure leaves the target behind, possibly half written; removing it is up to the caller.
void Reader::extract(const std::string& name, const fs::path& target, std::uint64_t max_bytes,
                     const std::function<void(std::uint64_t)>& on_chunk) const {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw ZipError("não foi possível criar a cópia temporária");
    }
    std::uint64_t written = 0;
    read_entry(archive_, name, [&](const char* chunk, std::size_t size) {
        // Counted before the write, so the chunk that passes the limit is never written.
        written += size;
        if (written > max_bytes) {
            throw ZipError("a entrada " + name + " tem mais dados do que o arquivo indica",
                           ZIP_ER_INCONS);
        }
        out.write(chunk, static_cast<std::streamsize>(size));
        if (on_chunk && out) {
            on_chunk(written);
        }
        // A failed write ends the reading quietly; the stream keeps its failed state, and the
        // check after close() raises.
        return static_cast<bool>(out);
    });
    out.close();
    if (!out) {
        const std::string system = system_reason(errno);
        throw ZipError(system.empty() ? "não foi possível escrever a cópia temporária" : system);
    }
}

namespace {

// Carries the caller's progress into libzip's callbacks, and an error it raised
// out of them: libzip is C and must not be unwound through.
struct Reporting {
    // Borrowed from write_archive's caller, and used only while zip_close runs.
    const std::function<void(double)>* on_progress = nullptr;
    std::exception_ptr error;
};

// Once a report has raised, later ones are skipped, so the first error is the one passed on.
void report_progress(zip_t*, double done, void* state) {
    auto* reporting = static_cast<Reporting*>(state);
    if (reporting->error) {
        return;
    }
    try {
        (*reporting->on_progress)(done);
    } catch (...) {
        reporting->error = std::current_exception();
    }
}

// A non-zero answer makes libzip give up, and zip_close then fails; this is how a stored error
// stops the writing.
int cancel_when_failed(zip_t*, void* state) {
    return static_cast<Reporting*>(state)->error ? 1 : 0;
}

// Queues one entry. On failure it discards the whole archive before raising, so write_archive must
// not touch the handle again. The buffer source points into entry.data without a copy (last
// argument 0), which holds because the entries outlive zip_close.
void add_entry(zip_t* archive, const NewEntry& entry, int level) {
    zip_source_t* source =
        entry.file ? zip_source_file(archive, utf8_of(*entry.file).c_str(), 0, -1)
                   : zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
    const zip_int64_t index =
        source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    // zip_file_add takes over the source only when it succeeds; after a failure it is still ours
    // to free. A null source ends here too, through the index of -1.
    if (index < 0) {
        if (source) {
            zip_source_free(source);
        }
        discard_and_fail(archive);
    }
    const auto at = static_cast<zip_uint64_t>(index);
    const int set = entry.deflate ? zip_set_file_compression(archive, at, ZIP_CM_DEFLATE,
                                                             static_cast<zip_uint32_t>(level))
                                  : zip_set_file_compression(archive, at, ZIP_CM_STORE, 0);
    if (set != 0 || zip_file_set_mtime(archive, at, entry.modified, 0) != 0) {
        discard_and_fail(archive);
    }
}

}  // namespace

void write_archive(const fs::path& path, const std::vector<NewEntry>& entries, int level,
                   const std::function<void(double)>& on_progress) {
    if (entries.empty()) {
        write_empty_archive(path);
        return;
    }
    zip_t* archive = open_archive(path, ZIP_CREATE | ZIP_TRUNCATE);
    for (const auto& entry : entries) {
        add_entry(archive, entry, level);
    }
    Reporting reporting{&on_progress, nullptr};
    // An empty std::function would raise on every call, so the callbacks are registered only when
    // there is someone to tell. The 0.01 spaces the reports about one percent apart.
    if (on_progress) {
        zip_register_progress_callback_with_state(archive, 0.01, report_progress, nullptr,
                                                  &reporting);
        zip_register_cancel_callback_with_state(archive, cancel_when_failed, nullptr, &reporting);
    }
    // A failed zip_close leaves the handle open, so both ways out discard it. The caller's own
    // error goes first, since libzip would only report a cancellation.
    if (zip_close(archive) != 0) {
        if (reporting.error) {
            zip_discard(archive);
            std::rethrow_exception(reporting.error);
        }
        discard_and_fail(archive);
    }
    // An error raised too late to cancel leaves zip_close successful: the archive is written, and
    // the caller still gets the error.
    if (reporting.error) {
        std::rethrow_exception(reporting.error);
    }
}

void write_single_file_archive(const fs::path& path, const std::optional<fs::path>& file,
                               const std::string& entry_name, std::time_t modified, int level) {
    std::vector<NewEntry> entries;
    if (file) {
        entries.push_back({entry_name, file, {}, modified, true});
    }
    write_archive(path, entries, level);
}

// Without ZIP_CREATE the archive must already exist.
Editor::Editor(const fs::path& path) : archive_(open_archive(path, 0)) {}

// Unless commit() ran, the queued changes are dropped and the archive on disk stays as it was. The
// handle goes before buffers_, which its sources point into.
Editor::~Editor() {
    if (archive_) {
        zip_discard(archive_);
    }
}

// Negative when there is no such entry: replace() then adds one and remove() does nothing.
std::int64_t Editor::index_of(const std::string& name) const {
    return zip_name_locate(archive_, name.c_str(), 0);
}

void Editor::replace(const std::string& name, std::string data) {
    // Each string has its own heap object because libzip keeps a pointer to its bytes: a short
    // string stores them inside itself, and they would move when the vector grows.
    buffers_.push_back(std::make_unique<std::string>(std::move(data)));
    const std::string& kept = *buffers_.back();
    zip_source_t* source = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
    if (!source) {
        fail_with(zip_get_error(archive_));
    }
    zip_int64_t index = index_of(name);
    bool ok = index >= 0
                  ? zip_file_replace(archive_, static_cast<zip_uint64_t>(index), source, 0) == 0
                  : zip_file_add(archive_, name.c_str(), source, 0) >= 0;
    // As in add_entry, a refused source is still ours; the archive stays with the Editor.
    if (!ok) {
        zip_source_free(source);
        fail_with(zip_get_error(archive_));
    }
}

void Editor::remove(const std::string& name) {
    zip_int64_t index = index_of(name);
    if (index >= 0 && zip_delete(archive_, static_cast<zip_uint64_t>(index)) != 0) {
        fail_with(zip_get_error(archive_));
    }
}

void Editor::commit() {
    // The member is cleared first, because the handle is released below on success and failure
    // alike and the destructor would release it again. The Editor cannot be used after this.
    zip_t* archive = archive_;
    archive_ = nullptr;
    if (zip_close(archive) != 0) {
        discard_and_fail(archive);
    }
}

}  // namespace plumaris::archive
