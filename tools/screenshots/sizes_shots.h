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

// Every page of a species and every dialog at 1100x680 (the main window's
// minimum), 1366x740 (a maximised window on a 1366x768 laptop) and 1600x1000,
// each as "<name>_<width>x<height>", and each dialog as it opens by itself
// ("<name>_opened"): on a small or scaled screen (QT_SCALE_FACTOR, the offscreen
// platform's configfile) that is the picture of what the breeder gets.
void sizes_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                 ui::Interaction& interaction);

}  // namespace plumaris::screenshots
