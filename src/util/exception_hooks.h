#pragma once

#include <exception>
#include <functional>

namespace plumaris {

// Installs the process-wide handler for errors that nothing catches: the error is
// logged at ERROR as "Exceção não tratada" with its trace, then the presenter (the
// user-interface box, when one is set) runs, and the process ends.
void install_exception_hooks();

// What to show the user after logging an uncaught error; failures in it are ignored.
void set_unhandled_error_presenter(std::function<void()> presenter);

// The handler itself, callable from a catch block (the launcher's last resort).
void report_unhandled_exception(const std::exception_ptr& error);

}  // namespace plumaris
