#include "util/platform.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <uuid/uuid.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "util/path_text.h"

namespace plumaris::platform {

namespace fs = std::filesystem;

fs::path create_unique_file(const fs::path& folder, const std::string& prefix,
                            const std::string& suffix) {
    std::string pattern = (folder / path_of_utf8(prefix + "XXXXXX" + suffix)).string();
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    if (fd < 0) {
        throw fs::filesystem_error("Não foi possível criar um ficheiro temporário", folder,
                                   std::error_code(errno, std::generic_category()));
    }
    ::close(fd);
    return pattern;
}

void give_default_file_mode(const fs::path& path) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(path.c_str(), 0666 & ~mask);
}

std::optional<std::time_t> modification_time(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return info.st_mtime;
}

bool copy_file_times(const fs::path& from, const fs::path& to) {
    struct stat info {};
    if (::stat(from.c_str(), &info) != 0) {
        return false;
    }
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    return ::utimensat(AT_FDCWD, to.c_str(), times, 0) == 0;
}

fs::path executable_path(const char* fallback) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) {
        return self;
    }
    return fs::absolute(fallback ? fallback : "plumaris");
}

namespace {

// The session's mask, kept while the program's own is in force.
std::optional<mode_t>& session_mask() {
    static std::optional<mode_t> mask;
    return mask;
}

}  // namespace

void make_new_files_private() {
    const mode_t previous = ::umask(077);
    if (!session_mask()) {
        session_mask() = previous;
    }
}

void with_session_file_modes(const std::function<void()>& launch) {
    if (!session_mask()) {
        launch();
        return;
    }
    ::umask(*session_mask());
    try {
        launch();
    } catch (...) {
        ::umask(077);
        throw;
    }
    ::umask(077);
}

int stack_frames(void** frames, int max) {
    // This function's own frame is left out, so callers count theirs as if they
    // had asked the system themselves. No allocation: the throw hook calls this
    // while an out-of-memory error is being raised.
    constexpr int LIMIT = 64;
    void* all[LIMIT + 1];
    const int count = ::backtrace(all, std::min(max, LIMIT) + 1);
    for (int i = 1; i < count; ++i) {
        frames[i - 1] = all[i];
    }
    return std::max(count - 1, 0);
}

std::vector<std::string> describe_frames(void* const* frames, int count) {
    std::vector<std::string> lines;
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
    if (!symbols) {
        return lines;
    }
    for (int i = 0; i < count; ++i) {
        lines.emplace_back(symbols.get()[i]);
    }
    return lines;
}

void* next_definition(const char* symbol) {
    return ::dlsym(RTLD_NEXT, symbol);
}

std::string random_uuid() {
    uuid_t raw;
    ::uuid_generate_random(raw);
    char text[37];
    ::uuid_unparse_lower(raw, text);
    return text;
}

namespace {

[[noreturn]] void fail(const char* what, const fs::path& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

}  // namespace

std::string describe_system_error(int error) {
    switch (error) {
        case ENOENT:
            return "o ficheiro ou a pasta não existe";
        case EACCES:
        case EPERM:
            return "não há permissão para escrever ou ler ali";
        case EROFS:
            return "a pasta só permite leitura";
        case ENOSPC:
        case EDQUOT:
            return "não há espaço livre no disco";
        case EEXIST:
        case ENOTDIR:
            return "existe um ficheiro onde devia estar uma pasta";
        case EISDIR:
            return "existe uma pasta onde devia estar um ficheiro";
        case EIO:
            return "o disco devolveu um erro de leitura ou escrita";
        default:
            return "";
    }
}

int write_access_error(const fs::path& path) {
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

void sync_file(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail("Não foi possível abrir o ficheiro", path);
    }
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0) {
        errno = error;
        fail("Não foi possível gravar o ficheiro no disco", path);
    }
}

namespace {

bool same_inode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The descriptor of the file to lock. Another user's lock file may refuse
// writing (locked for reading then: flock takes no account of the mode) or even
// reading: being nobody's lock but a leftover's, it is removed and made again.
int open_for_lock(const fs::path& path, FileLock::Open open) {
    if (open == FileLock::Open::existing) {
        // Read-only: a database that may not be written (opened only to be read)
        // is guarded all the same.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            fail("Não foi possível abrir o ficheiro a bloquear", path);
        }
        return fd;
    }
    for (int attempt = 0;; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        const int refused = errno;
        if (fd >= 0 || (refused != EACCES && refused != EPERM && refused != EROFS)) {
            if (fd < 0) {
                fail("Não foi possível criar o ficheiro de bloqueio", path);
            }
            return fd;
        }
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // On a read-only disk nothing can be replaced: the file is used as it is.
        if (fd >= 0 || attempt > 0 || refused == EROFS) {
            if (fd < 0) {
                errno = refused == EROFS ? EROFS : errno;
                fail("Não foi possível abrir o ficheiro de bloqueio", path);
            }
            return fd;
        }
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            fail("Não foi possível substituir o ficheiro de bloqueio de outro utilizador", path);
        }
    }
}

}  // namespace

std::optional<FileLock> FileLock::try_acquire(const fs::path& path, Open open) {
    for (;;) {
        const int fd = open_for_lock(path, open);
        // flock, not fcntl: its lock belongs to this descriptor alone, so no other
        // open or close of the file in this process (SQLite's own, on the
        // database) can drop it, and it leaves SQLite's byte-range locks alone.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) {
                return std::nullopt;
            }
            errno = error;
            fail("Não foi possível bloquear o ficheiro", path);
        }
        FileLock lock(fd, path);
        if (!lock.in_place()) {
            // Removed or replaced between the open and the lock, by a process
            // that let its own lock go: what counts is the file at the path now.
            continue;
        }
        if (open == Open::create) {
            const std::string pid = std::to_string(::getpid()) + "\n";
            // The number is only a note for whoever looks; the lock is what counts,
            // so a failure to write it (a file opened for reading) changes nothing.
            [[maybe_unused]] const bool noted =
                ::ftruncate(fd, 0) == 0 && ::write(fd, pid.data(), pid.size()) >= 0;
        }
        return lock;
    }
}

bool FileLock::in_place() const {
    struct stat held {};
    struct stat at_path {};
    return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::stat(path_.c_str(), &at_path) == 0 &&
           same_inode(held, at_path);
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace plumaris::platform
