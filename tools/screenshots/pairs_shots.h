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

// "Casais", the pair dialogs, a pair sheet, the clutch form and "Posturas / Filhos"
// over the demo aviary, on its first species.
void pairs_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                 ui::Interaction& interaction);

}  // namespace plumaris::screenshots
