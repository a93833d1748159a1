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

// The breeder's papers: the "Contactos" page of the "Geral" tab at the window's
// smallest and usual sizes, and a contact's form.
void papers_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                  ui::Interaction& interaction);

}  // namespace plumaris::screenshots
