#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "domain/pairs/pair_input.h"
#include "store/models/bird.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;

namespace plumaris::ui {

class Interaction;

// The pair form ("Novo Casal", "Editar Casal"): male, female, dates, cage, notes
// and the active flag. It checks the dates and leaves the pair input for its
// caller; the birds are checked by the pair service.
class PairFormDialog : public QDialog {
  public:
    // males, females: the choices, in their order; initial: the values to show;
    // active_pair_of: the active pair each bird is already in (the pair being
    // edited left out), marked in its choice.
    PairFormDialog(QWidget* parent, const QString& title, const std::vector<Bird>& males,
                   const std::vector<Bird>& females, const PairInput& initial,
                   Interaction& interaction,
                   const std::map<std::int64_t, std::int64_t>& active_pair_of = {});

    const std::optional<PairInput>& result() const { return result_; }

    // The ids of the birds chosen now.
    std::optional<std::int64_t> male_id() const;
    std::optional<std::int64_t> female_id() const;
    // Raised when the male or the female choice changes; a note about the two
    // birds goes in the grid row right under the female (birds_note_row).
    std::function<void()> on_birds_changed;
    QGridLayout& form_grid() const { return *grid_; }
    static constexpr int BIRDS_NOTE_ROW = 2;

    void save();
    void cancel();

  private:
    QComboBox* make_bird_choice(const std::vector<Bird>& birds, std::optional<std::int64_t> chosen,
                                const std::map<std::int64_t, std::int64_t>& active_pair_of,
                                const char* name);
    PairInput typed() const;

    Interaction& interaction_;
    std::optional<PairInput> result_;
    QGridLayout* grid_ = nullptr;
    QComboBox* male_ = nullptr;
    QComboBox* female_ = nullptr;
    QLineEdit* start_date_ = nullptr;
    QLineEdit* end_date_ = nullptr;
    QLineEdit* cage_no_ = nullptr;
    QLineEdit* notes_ = nullptr;
    QCheckBox* active_ = nullptr;
};

}  // namespace plumaris::ui
