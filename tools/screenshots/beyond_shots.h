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

// The pair form warning about a related pair, and the first page of each PDF
// (pedigree certificate, cage cards, movement book), which it also writes into
// the output folder, over the demo aviary's first species.
void beyond_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                  ui::Interaction& interaction);

}  // namespace plumaris::screenshots
