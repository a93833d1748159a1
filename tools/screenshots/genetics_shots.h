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

// The colour genetics over the demo aviary's cockatiels: the calculator for a
// lutino cock x a normal hen (at the window's smallest size and at 1366x768),
// the record of a founder with its genotype, and the genotype form.
void genetics_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                    ui::Interaction& interaction);

}  // namespace plumaris::screenshots
