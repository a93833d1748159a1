#pragma once

#include <QString>
#include <exception>

// The two boxes of the start-up sequence, shown before (or instead of) the main
// window.
namespace plumaris::ui {

// "Erro ao iniciar": the error's message, a blank line and its trace.
QString startup_error_text(const std::exception_ptr& error);
// Shows the box on a hidden temporary window, or writes the text to standard
// output when no box can be shown.
void show_startup_error(const QString& text, bool can_show_box);

// The "Erro inesperado" box of the process-wide handler; needs a running
// application, otherwise does nothing.
void show_unexpected_error_box();

}  // namespace plumaris::ui
