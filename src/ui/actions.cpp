/*
 * Writes the exception currently being handled to the log, under the interface's source.
 */
#include "ui/actions.h"

#include "util/logging.h"

namespace plumaris::ui {

void log_failed_read(const char* log_text) {
    logging::log_exception(logging::UI_SOURCE, log_text, std::current_exception());
}

}  // namespace plumaris::ui
