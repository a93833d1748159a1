#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "domain/genetics/catalogue.h"
#include "domain/genetics/genotype.h"

class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;

namespace plumaris::ui {

// A bird's genotype as the breeder sets it: one row per mutation of the
// species' catalogue with "—", "visual", "portador" or "possível portador" (a
// dominant one offers only "visual", with its factor), and for a possible
// carrier the chance in percent. It checks nothing: the caller checks the
// genotype against the bird's sex with the calculator.
class GenotypeEditor : public QWidget {
  public:
    // Object names start with `name` ("birds.genotype"): "<name>.status_<n>",
    // "<name>.factor_<n>", "<name>.chance_<n>" for the n-th mutation.
    GenotypeEditor(QWidget* parent, const QString& name);

    // Rebuilds the rows (none without a catalogue) and clears the genotype.
    void set_catalogue(const std::optional<genetics::Catalogue>& catalogue);
    // Names unknown to the catalogue are left out.
    void set_genotype(const genetics::Genotype& genotype);
    genetics::Genotype genotype() const;
    // The breeder changed a row (not raised by set_genotype).
    std::function<void()> on_changed;

  private:
    struct Row {
        const genetics::Mutation* mutation = nullptr;
        QComboBox* status = nullptr;
        QComboBox* factor = nullptr;
        QDoubleSpinBox* chance = nullptr;
    };
    void add_row(const genetics::Mutation& mutation, int index);
    void update_row(const Row& row) const;
    void changed();

    QString name_;
    QGridLayout* grid_ = nullptr;
    QLabel* empty_ = nullptr;
    std::optional<genetics::Catalogue> catalogue_;
    std::vector<Row> rows_;
    bool filling_ = false;
};

// The mode as the row shows it under the name: "ligada ao sexo", "recessiva",
// "dominante", "dominante incompleta".
QString mode_hint(genetics::Mode mode);

}  // namespace plumaris::ui
