#pragma once

#include <cstddef>
#include <filesystem>

// Real conditions under which the program may not write, made in a test and
// undone at its end. Each says whether the machine allowed it; a test that
// needs one skips where it cannot be made (no root, a file system without it).
namespace plumaris::testing {

// A file or folder this process may not write: protected against changes
// (immutable) when the process is root, whom permissions do not stop; without
// write permission otherwise.
class Unwritable {
  public:
    explicit Unwritable(std::filesystem::path path);
    ~Unwritable();
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;
    bool ok() const { return ok_; }

  private:
    std::filesystem::path path_;
    bool ok_ = false;
};

// A small memory disk (tmpfs) mounted on an empty folder for the length of a
// test: it can be filled to the last byte or turned read-only. Needs root.
class ScratchDisk {
  public:
    ScratchDisk(std::filesystem::path folder, std::size_t bytes);
    ~ScratchDisk();
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;
    bool ok() const { return mounted_; }
    // Mounts it again allowing reads only; false when that failed.
    bool make_read_only();
    // Fills what space is left with one file outside the program's names.
    void fill();

  private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace plumaris::testing
