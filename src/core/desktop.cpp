/*
 * Opens a path through a replaceable function or, when none is set, through the platform's own
 * program. That program is looked up in PATH first, then started in a detached process, so the
 * caller learns of a missing program or a failed first fork by exception, but not of what happens
 * later.
 */
#include "core/desktop.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace plumaris::desktop {

namespace {

Opener& opener() {
    static Opener fn;
    return fn;
}

bool find_in_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // Using <= also tries an empty last entry. For "/usr/bin:/bin" (13 characters) start goes 0,
    // 9, 14 and the loop ends.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

void platform_open(const std::filesystem::path& path) {
#ifdef __APPLE__
    const char* program = "open";
#else
    const char* program = "xdg-open";
#endif
    // Checked before forking, because a failed exec in the grandchild could not be reported to the
    // caller.
    if (!find_in_path(program)) {
        throw std::runtime_error(std::string("Programa não encontrado: ") + program);
    }
    std::string target = path.string();
    // Built before the fork; the pointers refer to target's buffer, and execvp needs the closing
    // null.
    std::vector<char*> argv = {const_cast<char*>(program), target.data(), nullptr};
    // Fork twice so the opener is adopted by init: it is never waited for and
    // leaves no zombie behind.
    pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error(std::string("Não foi possível abrir ") + target + ": " +
                                 std::strerror(errno));
    }
    if (child == 0) {
        ::setsid();
        if (::fork() == 0) {
            ::execvp(program, argv.data());
        }
        ::_exit(0);
    }
    // Reaps the intermediate child, which exits at once, so this wait does not last as long as the
    // opened program.
    int status = 0;
    ::waitpid(child, &status, 0);
}

void open_path(const std::filesystem::path& path) {
    if (opener()) {
        opener()(path);
    } else {
        platform_open(path);
    }
}

void set_opener(Opener fn) {
    opener() = std::move(fn);
}

}  // namespace plumaris::desktop
