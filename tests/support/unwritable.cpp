/*
 * Makes a path or a small disk refuse writes for real and undoes that in the destructor.
 * Unwritable goes by the effective user, using the immutable flag for root and the permission bits
 * for others, and its destructor chooses the same way. A refused flag, permission change or mount
 * is kept as a bool instead of thrown, so the test can ask ok().
 */
#include "support/unwritable.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace plumaris::testing {

namespace fs = std::filesystem;

namespace {

bool set_immutable(const fs::path& path, bool on) {
    // A read-only descriptor is enough for the flag calls and can be had for a folder too;
    // O_NONBLOCK keeps the open from waiting on a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // FS_IOC_SETFLAGS replaces the whole set, so the other flags read above are carried over.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

}  // namespace

Unwritable::Unwritable(fs::path path) : path_(std::move(path)) {
    if (::geteuid() == 0) {
        ok_ = set_immutable(path_, true);
    } else {
        std::error_code ec;
        fs::permissions(path_,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, ec);
        ok_ = !ec;
    }
}

Unwritable::~Unwritable() {
    if (!ok_) {
        return;
    }
    if (::geteuid() == 0) {
        set_immutable(path_, false);
    } else {
        // The error_code overload keeps the destructor from throwing.
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add, ec);
    }
}

ScratchDisk::ScratchDisk(fs::path folder, std::size_t bytes) : folder_(std::move(folder)) {
    fs::create_directories(folder_);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

ScratchDisk::~ScratchDisk() {
    if (mounted_) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
}

bool ScratchDisk::make_read_only() {
    return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

void ScratchDisk::fill() {
    const int fd =
        ::open((folder_ / "enche_o_disco").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    const std::vector<char> block(4096, 'x');
    // The size halves whenever a write falls short, 4096, 2048 and so on down to 1, so the last
    // free bytes are used too.
    for (std::size_t size = block.size(); size > 0; size /= 2) {
        while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    }
    ::close(fd);
}

}  // namespace plumaris::testing
