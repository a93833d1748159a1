#pragma once

#include "shooter.h"

namespace plumaris {
struct AppContext;
namespace ui {
class MainWindow;
}
}  // namespace plumaris

namespace plumaris::screenshots {

// The dashboard (top and scrolled to the alert tables) and the reproduction
// overview with a banner of each level, at a large and at the smallest window.
void dashboard_shots(Shooter& shots, ui::MainWindow& window, AppContext& context);

}  // namespace plumaris::screenshots
