#include "core/platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace plumaris::platform {

namespace fs = std::filesystem;

fs::path create_unique_file(const fs::path& folder, const std::string& prefix,
                            const std::string& suffix) {
    std::string pattern = (folder / (prefix + "XXXXXX" + suffix)).string();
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

}  // namespace plumaris::platform
