/*
 * Wraps SQLite's default VFS so that another process can undo the writes and truncations of named
 * files. x_write and x_truncate append the old bytes to the log before they pass the change on;
 * x_sync and x_delete append a record that cancels the earlier ones of the same path. revert reads
 * the log through standing_notes, which keeps for each path the records not cancelled, and writes
 * their bytes back. The shared State needs install to run before a database is opened, and revert
 * belongs after the writing process has ended.
 */
#include "power_loss_vfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace plumaris::fault_injection::power_loss {

namespace {

// One note of the undo log, as written: this header, the path, then the bytes.
enum class Kind : std::uint32_t { write = 1, truncate = 2, synced = 3, deleted = 4 };
constexpr std::uint32_t MAGIC = 0x504c4f47;  // "PLOG"

// Goes to the log as raw memory and is copied back the same way, so the process that writes and
// the one that reverts must agree on its layout.
struct Header {
    std::uint32_t magic = MAGIC;
    Kind kind = Kind::write;
    std::uint32_t path_length = 0;
    std::uint64_t offset = 0;    // where the bytes were (for a truncation, the new size)
    std::uint64_t old_size = 0;  // the file's size before the change
    std::uint64_t data_length = 0;
};

// One per process, shared by every open file. real and log are set by install, before the methods
// below can be called.
struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    int log = -1;
    bool honour_sync = true;  // false for the sabotage (stop_syncing)
    std::mutex mutex;         // one note and its change at a time, across threads
};

State& state() {
    static State s;
    return s;
}

// The wrapper's file: our methods, the path, then the real VFS's own file.
struct File {
    // Must stay the first member: SQLite holds a pointer to it, which as_file turns back into the
    // File at the same address.
    sqlite3_file base;
    const char* path;  // SQLite keeps the name alive while the file is open
    // The real file lies right behind this struct, in the room install asks for by adding the real
    // VFS's szOsFile to sizeof(File).
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* as_file(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

// The caller holds the mutex. Throws when the record does not go out whole, and the VFS methods
// turn that into an SQLite error code, since an exception must not pass through SQLite's C code.
void note(Kind kind, const char* path, std::uint64_t offset, std::uint64_t old_size,
          const std::string& data) {
    Header header;
    header.kind = kind;
    header.path_length = static_cast<std::uint32_t>(std::strlen(path));
    header.offset = offset;
    header.old_size = old_size;
    header.data_length = data.size();
    std::string record(reinterpret_cast<const char*>(&header), sizeof header);
    record += path;
    record += data;
    // One write(2) per note: a kill cannot leave half of it behind a later one.
    if (::write(state().log, record.data(), record.size()) != static_cast<ssize_t>(record.size())) {
        throw std::runtime_error("não foi possível escrever o registo de anulação");
    }
}

sqlite3_int64 real_size(File* f) {
    sqlite3_int64 size = 0;
    f->real()->pMethods->xFileSize(f->real(), &size);
    return size;
}

// The bytes a change at [offset, offset + amount) replaces, as the file has them.
std::string bytes_at(File* f, sqlite3_int64 offset, sqlite3_int64 amount, sqlite3_int64 size) {
    // Only bytes the file already has can be saved. In a file of 6000 bytes, a write of 4096 at
    // 4096 replaces 1904 of them; one at 8192 replaces none, and the note then carries just the
    // old size.
    const sqlite3_int64 available = std::max<sqlite3_int64>(0, std::min(amount, size - offset));
    std::string old(static_cast<std::size_t>(available), '\0');
    if (available > 0) {
        f->real()->pMethods->xRead(f->real(), old.data(), static_cast<int>(available), offset);
    }
    return old;
}

// Closing writes no note: the log goes by path, so unsynced changes still stand after the file is
// closed.
int x_close(sqlite3_file* f) {
    const int rc = as_file(f)->real()->pMethods->xClose(as_file(f)->real());
    return rc;
}

int x_read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return as_file(f)->real()->pMethods->xRead(as_file(f)->real(), buffer, amount, offset);
}

int x_write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    File* file = as_file(f);
    // Held from reading the old bytes to the end of the write. Otherwise another thread's change
    // could slip in between, and the notes would no longer follow the order of the changes.
    std::lock_guard lock(state().mutex);
    if (file->path) {
        const sqlite3_int64 size = real_size(file);
        try {
            // The note comes before the write. A kill between the two costs nothing, as reverting
            // then puts back bytes that are still there; in the other order the change could not
            // be undone.
            note(Kind::write, file->path, static_cast<std::uint64_t>(offset),
                 static_cast<std::uint64_t>(size), bytes_at(file, offset, amount, size));
        } catch (const std::exception&) {
            // The write has not been passed on, so the file keeps no change that lacks a note.
            return SQLITE_IOERR_WRITE;
        }
    }
    return file->real()->pMethods->xWrite(file->real(), data, amount, offset);
}

int x_truncate(sqlite3_file* f, sqlite3_int64 size) {
    File* file = as_file(f);
    std::lock_guard lock(state().mutex);
    if (file->path) {
        const sqlite3_int64 old_size = real_size(file);
        // Bytes are lost only when the file shrinks. Cutting 8192 bytes to 4096 notes offset 4096,
        // old size 8192 and the 4096 bytes cut off.
        if (size < old_size) {
            try {
                note(Kind::truncate, file->path, static_cast<std::uint64_t>(size),
                     static_cast<std::uint64_t>(old_size),
                     bytes_at(file, size, old_size - size, old_size));
            } catch (const std::exception&) {
                return SQLITE_IOERR_TRUNCATE;
            }
        }
    }
    return file->real()->pMethods->xTruncate(file->real(), size);
}

int x_sync(sqlite3_file* f, int flags) {
    File* file = as_file(f);
    // The same lock as for writes: a write that came between the sync and its note would be
    // cancelled by the note without having been synced.
    std::lock_guard lock(state().mutex);
    if (!state().honour_sync) {
        // SQLite is told the sync worked and goes on to commit, while the notes stay standing for
        // revert to undo.
        return SQLITE_OK;  // the sabotage: nothing reaches the disk any more
    }
    const int rc = file->real()->pMethods->xSync(file->real(), flags);
    if (rc == SQLITE_OK && file->path) {
        try {
            // Noted after the real sync has succeeded. A kill between the two leaves the earlier
            // notes standing, and the revert gives the file as a cut just before the sync would.
            note(Kind::synced, file->path, 0, 0, {});
        } catch (const std::exception&) {
            return SQLITE_IOERR_FSYNC;
        }
    }
    return rc;
}

int x_file_size(sqlite3_file* f, sqlite3_int64* size) {
    return as_file(f)->real()->pMethods->xFileSize(as_file(f)->real(), size);
}
int x_lock(sqlite3_file* f, int level) {
    return as_file(f)->real()->pMethods->xLock(as_file(f)->real(), level);
}
int x_unlock(sqlite3_file* f, int level) {
    return as_file(f)->real()->pMethods->xUnlock(as_file(f)->real(), level);
}
int x_check_reserved_lock(sqlite3_file* f, int* out) {
    return as_file(f)->real()->pMethods->xCheckReservedLock(as_file(f)->real(), out);
}
int x_file_control(sqlite3_file* f, int op, void* arg) {
    return as_file(f)->real()->pMethods->xFileControl(as_file(f)->real(), op, arg);
}
int x_sector_size(sqlite3_file* f) {
    return as_file(f)->real()->pMethods->xSectorSize(as_file(f)->real());
}
int x_device_characteristics(sqlite3_file* f) {
    return as_file(f)->real()->pMethods->xDeviceCharacteristics(as_file(f)->real());
}

// Version 1: no shared memory (the program keeps the rollback journal) and no
// memory-mapped reads, so every change passes through x_write.
const sqlite3_io_methods METHODS = {
    1,
    x_close,
    x_read,
    x_write,
    x_truncate,
    x_sync,
    x_file_size,
    x_lock,
    x_unlock,
    x_check_reserved_lock,
    x_file_control,
    x_sector_size,
    x_device_characteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int x_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
    File* file = as_file(f);
    // SQLite calls xClose when pMethods is set, even after a failed open. It therefore stays null
    // unless the real VFS set its own, so that x_close always has a real file to close.
    file->base.pMethods = nullptr;
    // A file without a name is a temporary SQLite deletes on close: no power cut
    // can leave it behind, so nothing of it is noted.
    file->path = (flags & SQLITE_OPEN_DELETEONCLOSE) ? nullptr : name;
    const int rc = state().real->xOpen(state().real, name, file->real(), flags, out_flags);
    if (file->real()->pMethods) {
        file->base.pMethods = &METHODS;
    }
    return rc;
}

int x_delete(sqlite3_vfs*, const char* name, int sync_dir) {
    std::lock_guard lock(state().mutex);
    const int rc = state().real->xDelete(state().real, name, sync_dir);
    // SQLite syncs the folder after deleting a journal: the removal stands.
    if (rc == SQLITE_OK) {
        try {
            // A kill between the removal and this note leaves notes for a file that is gone;
            // revert cannot open it and passes on. Without the note, a new journal of the same
            // name would inherit the notes of the old one.
            note(Kind::deleted, name, 0, 0, {});
        } catch (const std::exception&) {
            return SQLITE_IOERR_DELETE;
        }
    }
    return rc;
}

// This and the functions below pass the real VFS its own pointer, not the wrapper's, because its
// functions may read their own data from it.
int x_access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return state().real->xAccess(state().real, name, flags, out);
}
int x_full_pathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return state().real->xFullPathname(state().real, name, size, out);
}
void* x_dl_open(sqlite3_vfs*, const char* name) {
    return state().real->xDlOpen(state().real, name);
}
void x_dl_error(sqlite3_vfs*, int size, char* out) {
    state().real->xDlError(state().real, size, out);
}
void (*x_dl_sym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return state().real->xDlSym(state().real, handle, symbol);
}
void x_dl_close(sqlite3_vfs*, void* handle) {
    state().real->xDlClose(state().real, handle);
}
int x_randomness(sqlite3_vfs*, int size, char* out) {
    return state().real->xRandomness(state().real, size, out);
}
int x_sleep(sqlite3_vfs*, int microseconds) {
    return state().real->xSleep(state().real, microseconds);
}
int x_current_time(sqlite3_vfs*, double* now) {
    return state().real->xCurrentTime(state().real, now);
}
int x_get_last_error(sqlite3_vfs*, int size, char* out) {
    return state().real->xGetLastError ? state().real->xGetLastError(state().real, size, out) : 0;
}
int x_current_time_int64(sqlite3_vfs*, sqlite3_int64* now) {
    // Needs a real VFS of version 2 or later, where this method exists.
    return state().real->xCurrentTimeInt64(state().real, now);
}

// A record read back from the log, without its path, which is the key of the map that holds it.
struct Note {
    Header header;
    std::string data;
};

// The notes of the log, up to the first that a kill left incomplete.
std::map<std::string, std::vector<Note>> standing_notes(const std::string& log) {
    // For a write to A, a write to B, a sync of A and another write to A, what stays is one note
    // for B and the last one for A. Order within a path is the order of the log.
    std::map<std::string, std::vector<Note>> standing;
    std::size_t at = 0;
    while (at + sizeof(Header) <= log.size()) {
        Header header;
        std::memcpy(&header, log.data() + at, sizeof header);
        const std::size_t end = at + sizeof header + header.path_length + header.data_length;
        // A record that runs past the end of the log is one that was cut short, and reading stops
        // there.
        if (header.magic != MAGIC || end > log.size()) {
            break;
        }
        const std::string path = log.substr(at + sizeof header, header.path_length);
        Note n{header, log.substr(at + sizeof header + header.path_length, header.data_length)};
        if (header.kind == Kind::synced || header.kind == Kind::deleted) {
            // Drops the notes gathered so far for this path; those that come later start a new
            // list.
            standing.erase(path);
        } else {
            standing[path].push_back(std::move(n));
        }
        at = end;
    }
    return standing;
}

void put_back(int fd, const Note& n) {
    const off_t offset = static_cast<off_t>(n.header.offset);
    // A write that only lengthened the file has no old bytes. Writing zero bytes returns 0, which
    // passes the check, and the added length goes with the ftruncate in revert.
    if (::pwrite(fd, n.data.data(), n.data.size(), offset) != static_cast<ssize_t>(n.data.size())) {
        throw std::runtime_error("não foi possível repor os bytes anteriores");
    }
}

}  // namespace

void stop_syncing() {
    std::lock_guard lock(state().mutex);
    state().honour_sync = false;
}

void install(const std::filesystem::path& undo_log) {
    State& s = state();
    // Looked up before the registration below; afterwards the default would be the wrapper itself,
    // and its calls would go round in a circle.
    s.real = sqlite3_vfs_find(nullptr);
    // Empties a log left from before, so revert must already have dealt with it. O_APPEND puts
    // each record at the end.
    s.log = ::open(undo_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (!s.real || s.log < 0) {
        throw std::runtime_error("não foi possível preparar o corte de energia simulado");
    }
    // The structure sits in the static State because SQLite keeps the pointer after registration.
    // The last three entries, the system call hooks, are left null.
    s.vfs = sqlite3_vfs{3,
                        static_cast<int>(sizeof(File)) + s.real->szOsFile,
                        s.real->mxPathname,
                        nullptr,
                        "plumaris_power_loss",
                        nullptr,
                        x_open,
                        x_delete,
                        x_access,
                        x_full_pathname,
                        x_dl_open,
                        x_dl_error,
                        x_dl_sym,
                        x_dl_close,
                        x_randomness,
                        x_sleep,
                        x_current_time,
                        x_get_last_error,
                        x_current_time_int64,
                        nullptr,
                        nullptr,
                        nullptr};
    // The 1 makes it the default, so databases opened without naming a VFS go through it.
    if (sqlite3_vfs_register(&s.vfs, 1) != SQLITE_OK) {
        throw std::runtime_error("não foi possível registar o VFS do corte de energia");
    }
}

int revert(const std::filesystem::path& undo_log) {
    std::ifstream in(undo_log, std::ios::binary);
    if (!in) {
        // No log to read means no writes to drop, as in a run that never called install.
        return 0;
    }
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    int dropped = 0;
    for (const auto& [path, notes] : standing_notes(log)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            continue;  // removed since, which SQLite's own removals make durable
        }
        // Newest first, so that the oldest bytes win where a place was written twice: if A became
        // B and then C, the notes hold A and B, and putting back B and then A ends with A.
        for (auto n = notes.rbegin(); n != notes.rend(); ++n) {
            put_back(fd, *n);
            dropped += n->header.kind == Kind::write ? 1 : 0;
        }
        // The first standing note has the size at the last sync. If a file of 4096 bytes grew to
        // 8192 and then 12288, the notes say 4096 and 8192, and the file goes back to 4096.
        const int resized = ::ftruncate(fd, static_cast<off_t>(notes.front().header.old_size));
        ::close(fd);
        if (resized != 0) {
            throw std::runtime_error("não foi possível repor o tamanho de " + path);
        }
    }
    // Reached once every file is done; after an exception above, the log is still there.
    std::filesystem::remove(undo_log);
    return dropped;
}

}  // namespace plumaris::fault_injection::power_loss
