#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "domain/genetics/catalogue.h"

class QComboBox;
class QLineEdit;

namespace plumaris::ui {

class Interaction;

// A mutation the breeder adds to his species' catalogue, as the form gives it.
struct MutationInput {
    std::string name;
    std::string other_names;  // "emerald, esmeralda"
    std::string locus;
    genetics::Mode mode = genetics::Mode::autosomal_recessive;
};

// "Nova mutação": name, other names, locus (one of the catalogue's or a new one)
// and mode. It checks that a name and a locus are given; the catalogue's own
// rules are the genotype service's.
class MutationFormDialog : public QDialog {
  public:
    MutationFormDialog(QWidget* parent, Interaction& interaction,
                       const genetics::Catalogue& catalogue);

    const std::optional<MutationInput>& result() const { return result_; }
    void save();

  private:
    Interaction& interaction_;
    QLineEdit* name_ = nullptr;
    QLineEdit* other_names_ = nullptr;
    QComboBox* locus_ = nullptr;
    QComboBox* mode_ = nullptr;
    std::optional<MutationInput> result_;
};

}  // namespace plumaris::ui
