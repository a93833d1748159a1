#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "domain/genetics/catalogue.h"
#include "domain/genetics/genotype.h"

namespace plumaris::ui {

class GenotypeEditor;
class Interaction;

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
                   const std::string& from_parents);

    const std::optional<genetics::Genotype>& result() const { return result_; }
    GenotypeEditor& editor() const { return *editor_; }

    void save();
    void cancel();

  private:
    Interaction& interaction_;
    genetics::Catalogue catalogue_;
    std::string sex_;
    GenotypeEditor* editor_ = nullptr;
    std::optional<genetics::Genotype> result_;
};

}  // namespace plumaris::ui
