#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/genetics/calculator.h"
#include "domain/genotypes/genotype_service.h"

class QComboBox;
class QLabel;
class QTreeWidget;

namespace plumaris::ui {

class GenotypeEditor;

// What the calculator opens with: every catalogue (with the breeder's own
// mutations), the birds of the current species, the cock and hen to show first
// and the species whose catalogue is chosen first.
struct CalculatorInput {
    std::vector<genetics::Catalogue> catalogues;
    std::vector<CrossCandidate> birds;
    std::optional<std::int64_t> cock;
    std::optional<std::int64_t> hen;
    std::string species;
};

// "🧬 Calculadora genética": a cock and a hen, each a bird of the register (its
// genotype filled in, then free to change) or described by hand, and the young
// they can give, by sex, each look with its chance and what it carries, as
// breeders write it, most likely first. It reckons as the breeder changes
// anything; it reads and writes nothing.
class CalculatorDialog : public QDialog {
  public:
    CalculatorDialog(QWidget* parent, CalculatorInput input);

    void choose_species(int index);
    // index 0: described by hand; then the birds listed for that side.
    void choose_bird(bool cock, int index);
    void calculate();

    // What the window shows, for its tests: each line of a sex's list as
    // "probability | text | short text", a group's outcomes indented by two blanks.
    QStringList young_lines(bool sons) const;
    QString note_text() const;
    QString phase_text() const;
    QString error_text() const;
    GenotypeEditor& editor(bool cock) const { return cock ? *cock_editor_ : *hen_editor_; }

  private:
    struct Side {
        QComboBox* bird = nullptr;
        std::vector<const CrossCandidate*> listed;
    };
    QWidget* build_side(QWidget* parent, bool cock);
    QWidget* build_results(QWidget* parent);
    void list_birds(bool cock);
    void show_young(QTreeWidget* tree, const genetics::YoungOfSex& young);
    const genetics::Catalogue* catalogue() const;

    CalculatorInput input_;
    QComboBox* species_ = nullptr;
    Side cock_;
    Side hen_;
    GenotypeEditor* cock_editor_ = nullptr;
    GenotypeEditor* hen_editor_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* phase_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* lethal_ = nullptr;
    QTreeWidget* sons_ = nullptr;
    QTreeWidget* daughters_ = nullptr;
    std::optional<genetics::Calculator> calculator_;
};

}  // namespace plumaris::ui
