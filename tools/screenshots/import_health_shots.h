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

// "Importar aves" over a breeder's sample spreadsheet the tool writes (its
// preview and mapping, then the check with a refused line), a bird's "Fotos e
// documentos", and the "Saúde" page at the window's smallest and usual sizes.
void import_health_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                         ui::Interaction& interaction);

}  // namespace plumaris::screenshots
