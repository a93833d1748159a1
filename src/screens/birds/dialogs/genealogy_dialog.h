#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

#include "domain/birds/genealogy.h"
#include "domain/pedigree/pedigree_service.h"

class QLabel;
class QListWidget;
class QVBoxLayout;

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class GenealogyCanvas;
class Interaction;

// The ancestry of a bird to its grandparents, drawn as boxes joined by lines,
// with the warnings about repeated ancestors and missing parents. A click on a
// box hands that bird to `on_open` (the record shows it) and closes the window.
class GenealogyDialog : public QDialog {
  public:
    using OpenBird = std::function<void(std::int64_t bird_id)>;

    GenealogyDialog(QWidget* parent, AppContext& context, Interaction& interaction,
                    std::int64_t bird_id, OpenBird on_open = {});

    const birds::GenealogyNode& tree() const { return tree_; }
    GenealogyCanvas& canvas() const { return *canvas_; }
    QListWidget& warnings() const { return *warnings_; }
    // Closes the window, also when the callback fails.
    void open_bird(std::int64_t bird_id);

  private:
    QWidget* build_tree_group();
    QWidget* build_summary_group();

    OpenBird on_open_;
    birds::GenealogyNode tree_;
    InbreedingReport inbreeding_;
    GenealogyCanvas* canvas_ = nullptr;
    QListWidget* warnings_ = nullptr;
};

}  // namespace plumaris::ui
