/*
 * Passes a path to one process-wide opener and turns a standard exception from it into an
 * OpenError that names the path.
 */
#include "util/desktop.h"

#include <exception>
#include <string>

#include "util/path_text.h"

namespace plumaris::desktop {

namespace {

Opener& opener() {
    static Opener fn;
    return fn;
}

}  // namespace

OpenError::OpenError(const std::filesystem::path& path)
    : std::runtime_error("Não foi possível abrir " + utf8_of(path) +
                         " com a aplicação predefinida."),
      path_(path) {}

void open_path(const std::filesystem::path& path) {
    if (!opener()) {
        throw OpenError(path);
    }
    try {
        opener()(path);
    } catch (const OpenError&) {
        // Passed on unchanged; the next handler would otherwise wrap it in a second OpenError, as
        // it is a std::exception too.
        throw;
    } catch (const std::exception&) {
        std::throw_with_nested(OpenError(path));
    }
}

void set_opener(Opener fn) {
    opener() = std::move(fn);
}

}  // namespace plumaris::desktop
