/*
 * Logs an error that nothing caught and lets a replaceable presenter show it. When std::terminate
 * leads here, the process is then aborted.
 */
#include "util/exception_hooks.h"

#include <cstdlib>
#include <exception>

#include "util/logging.h"

namespace plumaris {

namespace {

std::function<void()>& presenter() {
    static std::function<void()> fn;
    return fn;
}

[[noreturn]] void on_terminate() {
    // std::terminate can also run with no exception in flight, and the pointer is then null.
    report_unhandled_exception(std::current_exception());
    std::abort();
}

}  // namespace

void set_unhandled_error_presenter(std::function<void()> fn) {
    presenter() = std::move(fn);
}

void report_unhandled_exception(const std::exception_ptr& error) {
    logging::log_exception(logging::APP_SOURCE, "Exceção não tratada", error);
    // Flushed before the presenter runs, so the record does not wait for a box that may stay open
    // or fail.
    logging::flush();
    try {
        if (presenter()) {
            presenter()();
        }
    } catch (...) {
        // The user sees no box; the log holds the error all the same.
        logging::log_exception(logging::APP_SOURCE, "Falha ao mostrar o erro inesperado",
                               std::current_exception());
    }
}

void install_exception_hooks() {
    std::set_terminate(on_terminate);
}

}  // namespace plumaris
