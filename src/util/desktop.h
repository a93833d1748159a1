#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>

// Opening a file or folder with the desktop's default application, without
// waiting for it. The program installs the opener at start-up (the user
// interface's, built on the toolkit); tests replace it with a recorder.
namespace plumaris::desktop {

// The path could not be opened. The message is Portuguese and names the path;
// path() lets a caller that saved the file say so beside the failure.
class OpenError : public std::runtime_error {
  public:
    explicit OpenError(const std::filesystem::path& path);
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Opens the path, or raises OpenError; an error of the opener is raised as the
// cause of an OpenError (std::throw_with_nested), so callers catch one type.
using Opener = std::function<void(const std::filesystem::path&)>;

// Raises OpenError when no opener is installed or it failed.
void open_path(const std::filesystem::path& path);

// Replaces the opener; an empty function leaves none.
void set_opener(Opener opener);

}  // namespace plumaris::desktop
