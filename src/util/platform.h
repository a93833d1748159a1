#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The few operating-system calls the standard library does not offer. Everything
// POSIX-specific in the core lives behind these functions (platform.cpp).
namespace plumaris::platform {

// Creates a new, empty, private file in `folder` whose name is `prefix`, some
// unique characters and `suffix` (UTF-8 texts), and returns its path. Raises
// std::filesystem::filesystem_error when no file can be created there.
std::filesystem::path create_unique_file(const std::filesystem::path& folder,
                                         const std::string& prefix, const std::string& suffix);

// Gives a file made private by create_unique_file the mode new files get by default.
void give_default_file_mode(const std::filesystem::path& path);

// The file's modification time in seconds since the epoch; absent when it cannot
// be read.
std::optional<std::time_t> modification_time(const std::filesystem::path& path);

// Gives `to` the access and modification times of `from`; false when they could
// not be read or set.
bool copy_file_times(const std::filesystem::path& from, const std::filesystem::path& to);

// The reason of a failed system call (an errno value) as a Portuguese clause
// ("não há espaço livre no disco"); empty for the errors that have none of their
// own, where the caller's own words say more.
std::string describe_system_error(int error);

// The running executable; `fallback` (argv[0]) made absolute when the system
// cannot tell.
std::filesystem::path executable_path(const char* fallback);

// From now on, files and folders this process creates are its user's alone
// (0600 and 0700), whatever the session's own default.
void make_new_files_private();

// Runs `launch` with the session's own default modes, so a program it starts
// (the desktop's viewer of an exported file) keeps the user's habits.
void with_session_file_modes(const std::function<void()>& launch);

// The return addresses of the calling thread's stack, innermost first, at most
// `max` of them; returns how many were stored in `frames`.
int stack_frames(void** frames, int max);

// One line per frame naming the binary, the function when the binary exports
// it (still mangled) and the address.
std::vector<std::string> describe_frames(void* const* frames, int count);

// The definition of `symbol` that the dynamic linker would have chosen after
// this program's own (the runtime's function a hook of the same name wraps);
// null when there is none.
void* next_definition(const char* symbol);

// Why this user may not write the file (or, for a folder, create files in it):
// EROFS on a read-only disk, EPERM for a file protected against changes
// (immutable), EACCES without permission; 0 when writing is allowed, and the
// errno of the failed look (ENOENT…) when the file cannot be looked at.
int write_access_error(const std::filesystem::path& path);

// A random (version 4) UUID in its canonical lower-case form.
std::string random_uuid();

// Writes the file's data through to the disk, so a rename that follows never
// leaves an empty file after a power cut. Raises std::filesystem::filesystem_error.
void sync_file(const std::filesystem::path& path);

// An exclusive lock on a file, held until the object is destroyed. The operating
// system releases it when the process ends in any way, a crash included, so a
// lock is never left behind by a process that no longer runs. The file itself
// stays (removing it would let a later process lock a file that a waiting one no
// longer sees); a lock file holds the number of the process that has it.
class FileLock {
  public:
    enum class Open {
        create,    // a lock file: created when missing
        existing,  // a file of data (the database): never created, never written
    };

    // The lock, or absent when another process holds it. A lock file another
    // user left, which this user may not write, is locked for reading (which
    // locks as well), and one this user may not even read is replaced, so a
    // leftover can never stop the program. A file removed or replaced while it
    // was being locked is locked again at the path. Raises
    // std::filesystem::filesystem_error when the file cannot be opened or created
    // (with Open::existing, no such file is the error's code ENOENT).
    static std::optional<FileLock> try_acquire(const std::filesystem::path& path,
                                               Open open = Open::create);

    // Whether the file at the path is still the one locked: false once it was
    // removed or replaced (renamed over, deleted and made again), after which
    // the lock guards nothing another process could see.
    bool in_place() const;

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

  private:
    FileLock(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    int fd_ = -1;
    std::filesystem::path path_;
};

}  // namespace plumaris::platform
