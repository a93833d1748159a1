#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "domain/genetics/catalogue.h"
#include "domain/genetics/genotype.h"
#include "ui/genetics/mutation_form_dialog.h"

namespace plumaris::ui {

class GenotypeEditor;
class Interaction;

// Adds the breeder's mutation to the species' catalogue (through the genotype
// service) and gives the catalogue as it then stands; nothing when refused (the
// refusal is shown).
using AddMutation = std::function<std::optional<genetics::Catalogue>(const MutationInput&)>;

// "Genótipo da ave": the genotype editor over the catalogue of the bird's
// species. Saving checks the genotype against the sex the form holds (a hen
// carrying a sex-linked mutation is refused with its sentence) and leaves it
// for the bird form.
class GenotypeDialog : public QDialog {
  public:
    // from_parents: what the bird may have from its parents ("50% portador de
    // pérola"), shown as a hint; empty when not known.
    GenotypeDialog(QWidget* parent, Interaction& interaction, const genetics::Catalogue& catalogue,
                   const genetics::Genotype& initial, const std::string& sex,
                   const std::string& from_parents, AddMutation add_mutation = {});

    const std::optional<genetics::Genotype>& result() const { return result_; }
    GenotypeEditor& editor() const { return *editor_; }
    // With the breeder's mutations added here.
    const genetics::Catalogue& catalogue() const { return catalogue_; }
    bool catalogue_changed() const { return catalogue_changed_; }

    void save();
    void cancel();
    // "➕ Nova mutação": the mutation form, then the catalogue with it; what was
    // set stays set.
    void add_new_mutation();

  private:
    Interaction& interaction_;
    genetics::Catalogue catalogue_;
    std::string sex_;
    GenotypeEditor* editor_ = nullptr;
    std::optional<genetics::Genotype> result_;
    AddMutation add_mutation_;
    bool catalogue_changed_ = false;
};

}  // namespace plumaris::ui
