/*
 * Wraps the system calls behind temporary files, file times, stack traces, symbol lookup, flushing
 * to disk and the lock file. Failure takes two forms: an operation that cannot go on throws a
 * filesystem_error built from errno, while a lookup or a copy of times answers with an empty value
 * or false. errno must therefore reach the throw unchanged, which is why it is saved around close.
 * FileLock owns an open descriptor, and the lock lasts as long as that descriptor does.
 */
#include "core/platform.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "core/path_text.h"

namespace plumaris::platform {

namespace fs = std::filesystem;

fs::path create_unique_file(const fs::path& folder, const std::string& prefix,
                            const std::string& suffix) {
    // mkstemps wants six X's directly before the suffix and overwrites them in place, so the
    // pattern holds the real name afterwards. Prefix "a-" and suffix ".db" give "a-XXXXXX.db" with
    // a suffix length of 3.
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
    // The mask can be read only by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives 0666 & ~022 = 0644.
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
    // utimensat takes the access time first, then the modification time, both with their
    // nanoseconds.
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

void make_new_files_private() {
    ::umask(077);
}

int stack_frames(void** frames, int max) {
    // This function's own frame is left out, so callers count theirs as if they
    // had asked the system themselves. No allocation: the throw hook calls this
    // while an out-of-memory error is being raised.
    constexpr int LIMIT = 64;
    // One slot more than LIMIT, for this function's own frame. With max = 10 up to 11 frames are
    // asked for, and the caller gets at most 10, starting with its own.
    void* all[LIMIT + 1];
    const int count = ::backtrace(all, std::min(max, LIMIT) + 1);
    for (int i = 1; i < count; ++i) {
        frames[i - 1] = all[i];
    }
    return std::max(count - 1, 0);
}

std::vector<std::string> describe_frames(void* const* frames, int count) {
    std::vector<std::string> lines;
    // The array and its strings are one malloc'd block, so a single free releases everything; the
    // lines are copied out before that.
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
    // RTLD_NEXT searches the objects loaded after the one holding this call, so a function that
    // replaces a library's can still reach the one it hides.
    return ::dlsym(RTLD_NEXT, symbol);
}

namespace {

[[noreturn]] void fail(const char* what, const fs::path& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

}  // namespace

// An empty text means the code has no wording here, so the caller has to supply its own.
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

void sync_file(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail("Não foi possível abrir o ficheiro", path);
    }
    const int result = ::fsync(fd);
    // close may overwrite errno, so the result of fsync is kept and restored before fail reads it.
    const int error = errno;
    ::close(fd);
    if (result != 0) {
        errno = error;
        fail("Não foi possível gravar o ficheiro no disco", path);
    }
}

std::optional<FileLock> FileLock::try_acquire(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail("Não foi possível criar o ficheiro de bloqueio", path);
    }
    // flock, not fcntl: its lock belongs to this descriptor alone, so no other
    // open or close of the file in this process can drop it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        // A lock held elsewhere is an expected answer, returned as an empty optional; other errors
        // throw.
        if (error == EWOULDBLOCK) {
            return std::nullopt;
        }
        errno = error;
        fail("Não foi possível bloquear o ficheiro", path);
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // The number is only a note for whoever looks; the lock is what counts, so a
    // failure to write it changes nothing.
    [[maybe_unused]] const bool noted =
        ::ftruncate(fd, 0) == 0 && ::write(fd, pid.data(), pid.size()) >= 0;
    return FileLock(fd);
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) {
    // -1 marks the source as owning nothing, so its destructor leaves the descriptor, and with it
    // the lock, alone.
    other.fd_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    // Without this test a self-assignment would close the descriptor it is about to keep.
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.fd_;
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
