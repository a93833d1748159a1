#pragma once

#include "shooter.h"

namespace plumaris {
struct AppContext;
namespace ui {
class Interaction;
class MainWindow;
}  // namespace ui
}  // namespace plumaris

namespace plumaris::screenshots {

// The finance screen on the first species (both pages, at the window's minimum
// size and at a large one, a month request of the general page in force, the
// entry dialog) and the global search with results.
void finance_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                   ui::Interaction& interaction);

}  // namespace plumaris::screenshots
