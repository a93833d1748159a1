#pragma once

#include <filesystem>
#include <functional>

// Opening a file or folder with the desktop's default application, without
// waiting for it. The opener is replaceable so tests can record instead.
namespace plumaris::desktop {

using Opener = std::function<void(const std::filesystem::path&)>;

// Raises std::runtime_error when the opener could not be started.
void open_path(const std::filesystem::path& path);

// Replaces the opener; an empty function restores the platform's.
void set_opener(Opener opener);

// The platform's opener: xdg-open (open on macOS) started with an argument
// vector, never through a shell.
void platform_open(const std::filesystem::path& path);

}  // namespace plumaris::desktop
