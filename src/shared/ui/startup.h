#pragma once

#include <QString>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>

namespace plumaris {
struct AppContext;
}

// The pieces of the start-up sequence that are more than a call: the start-up
// backup step and the two boxes shown before (or instead of) the main window.
namespace plumaris::ui {

// Makes today's start-up archive when missing and prunes the archives to the
// newest 15; returns the archive made, if any.
using StartupBackup = std::function<std::optional<std::filesystem::path>(AppContext&)>;

inline constexpr int KEEP_LATEST_BACKUPS = 15;

// Runs the backup step: an archive made is logged with its path; any error is
// logged with its trace and start-up goes on.
void run_startup_backup(AppContext& context, const StartupBackup& backup);

// "Erro ao iniciar": the error's message, a blank line and its trace.
QString startup_error_text(const std::exception_ptr& error);
// Shows the box on a hidden temporary window, or writes the text to standard
// output when no box can be shown.
void show_startup_error(const QString& text, bool can_show_box);

// The "Erro inesperado" box of the process-wide handler; needs a running
// application, otherwise does nothing.
void show_unexpected_error_box();

}  // namespace plumaris::ui
