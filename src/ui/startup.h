#pragma once

#include <QString>
#include <exception>

namespace plumaris {
struct AppPaths;
}

// The boxes of the start-up sequence, shown before (or instead of) the main
// window.
namespace plumaris::ui {

// How far start-up got when it failed; it decides what the breeder is told to do.
enum class StartupStep {
    data_folder,  // the folders, the instance lock, the log
    database,     // opening, migrating and checking the database
    window,       // building and showing the main window
};

// "Erro ao iniciar": one sentence saying what to do for the step that failed,
// a blank line, the error's message, a blank line and its trace. With
// `restore_offered`, the box itself offers the backups of a damaged register
// ("Repor backup…"), and the sentence sends the breeder there.
QString startup_error_text(const std::exception_ptr& error, StartupStep step, const AppPaths& paths,
                           bool restore_offered = false);
// Shows the box on a hidden temporary window, or writes the text to standard
// output when no box can be shown.
void show_startup_error(const QString& text, bool can_show_box);

// "O Plumaris já está aberto.": a second start while another copy runs. Shown
// like the start-up error, without touching the database.
QString already_running_text();
void show_already_running(bool can_show_box);

// The "Erro inesperado" box of the process-wide handler; needs a running
// application, otherwise does nothing.
void show_unexpected_error_box();

}  // namespace plumaris::ui
