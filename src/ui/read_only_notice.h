#pragma once

#include <QString>

#include "util/file_faults.h"

class QWidget;

namespace plumaris {
struct AppContext;
}

// A register that may only be read (Database: initialize) opens all the same, for
// the breeder to see and export what is there; the window says so in its title,
// and a box says why nothing can be saved and what would let them save again.
namespace plumaris::ui {

class Interaction;

inline constexpr const char* READ_ONLY_TITLE_MARK = " — só leitura";

QString read_only_title();
QString read_only_text(const file_faults::ReadOnlyReason& reason);

// When the context's database is read-only: marks the window's title and shows
// the warning over it. Does nothing otherwise.
void announce_read_only(const AppContext& context, QWidget& window, Interaction& interaction);

}  // namespace plumaris::ui
