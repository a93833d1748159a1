#pragma once

#include <filesystem>

// The program's desktop opener, built on the toolkit: it hands the file to the
// desktop (the Windows shell, xdg-open, open on macOS) without a shell, a fork or
// a wait.
namespace plumaris::ui {

// Raises desktop::OpenError when the desktop refuses the path.
void open_with_desktop(const std::filesystem::path& path);

// Makes it the opener of desktop::open_path (once, at start-up).
void install_desktop_opener();

}  // namespace plumaris::ui
