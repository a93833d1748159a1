#pragma once

#include "shooter.h"

namespace plumaris {
struct AppContext;
namespace ui {
class MainWindow;
}  // namespace ui
}  // namespace plumaris

namespace plumaris::screenshots {

// The season over the demo aviary's first species: the breeding calendar on the
// settings page, the ring page, and the dashboard's season block with its cards.
void season_shots(Shooter& shots, ui::MainWindow& window, AppContext& context);

}  // namespace plumaris::screenshots
