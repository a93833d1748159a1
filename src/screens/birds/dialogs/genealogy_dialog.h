#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

#include "domain/birds/genealogy.h"
#include "domain/pedigree/pedigree_service.h"

class QLabel;
class QListWidget;

namespace plumaris::ui {

class GenealogyCanvas;

// The ancestry of a bird to its grandparents, drawn as boxes joined by lines,
// with the warnings about repeated ancestors and missing parents. A click on a
// box hands that bird to `on_open_bird` (the record shows it) and closes the
// window. Its controller (genealogy_controller.h) reads the tree.
class GenealogyDialog : public QDialog {
  public:
    using OpenBird = std::function<void(std::int64_t bird_id)>;

    explicit GenealogyDialog(QWidget* parent);

    OpenBird on_open_bird;

    void show_tree(birds::GenealogyNode tree, const InbreedingReport& inbreeding);

    const birds::GenealogyNode& tree() const { return tree_; }
    GenealogyCanvas& canvas() const { return *canvas_; }
    QListWidget& warnings() const { return *warnings_; }
    // Closes the window, also when the callback fails.
    void open_bird(std::int64_t bird_id);

  private:
    QWidget* build_tree_group();
    QWidget* build_summary_group();

    birds::GenealogyNode tree_;
    GenealogyCanvas* canvas_ = nullptr;
    QLabel* current_ = nullptr;
    QLabel* coi_ = nullptr;
    QLabel* inconsistency_ = nullptr;
    QListWidget* warnings_ = nullptr;
};

}  // namespace plumaris::ui
