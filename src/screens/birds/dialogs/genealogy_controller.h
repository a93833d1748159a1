#pragma once

#include <QObject>
#include <cstdint>
#include <memory>

#include "screens/birds/dialogs/genealogy_dialog.h"

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class Interaction;

// Reads a bird's ancestry and its inbreeding coefficient into the genealogy
// window. A read that fails is shown in the box "Erro" and leaves the tree
// empty.
class GenealogyController : public QObject {
  public:
    // It lives as long as the window (its child).
    GenealogyController(GenealogyDialog& view, AppContext& context, Interaction& interaction);

    void load(std::int64_t bird_id);

  private:
    GenealogyDialog& view_;
    AppContext& context_;
    Interaction& interaction_;
};

// The genealogy of a bird, read and ready to run; a click on a box hands that
// bird to `on_open`.
std::unique_ptr<GenealogyDialog> make_genealogy(QWidget* parent, AppContext& context,
                                                Interaction& interaction, std::int64_t bird_id,
                                                GenealogyDialog::OpenBird on_open = {});

}  // namespace plumaris::ui
