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

// Backups and their restore: the progress box of a long step, the list of the
// backups to restore, and the two start-up boxes (the register that does not
// open, the register that is missing), over the demo aviary's archives.
void recovery_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                    ui::Interaction& interaction);

}  // namespace plumaris::screenshots
