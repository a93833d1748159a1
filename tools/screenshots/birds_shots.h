#pragma once

namespace plumaris {
struct AppContext;
namespace ui {
class Interaction;
class MainWindow;
}  // namespace ui
namespace screenshots {
class Shooter;
}
}  // namespace plumaris

namespace plumaris::screenshots {

// The "Aves" page (both tabs, a filter applied, the smallest window), the bird
// form (empty and with a validation box), a full bird record with a photo and
// the genealogy of a bird with a repeated ancestor. The window shows a species tab.
void birds_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                 ui::Interaction& interaction);

}  // namespace plumaris::screenshots
