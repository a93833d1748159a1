#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/clutches/clutch_form.h"
#include "domain/clutches/clutch_input.h"
#include "store/models/pair.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plumaris {
class ClutchService;
}

namespace plumaris::ui {

class Interaction;

// What the clutch form leaves for its caller.
struct ClutchFormResult {
    // Everything as typed, to open the form again after a refused save.
    clutch_form::ClutchFormValues typed;
    // After "💾 Guardar": the checked clutch input, without the closed flag.
    ClutchInput input;
    // After "📦 Fechar postura": the clutch is already stored closed, with the
    // young its closing created.
    bool closed = false;
    std::vector<std::string> created;
};

// The clutch form: pair, numbers, lay date, incubation and notes, and eight egg
// rows that complete themselves as the breeder types. It checks a save and hands
// the clutch input back; only its "📦 Fechar postura" (when editing) stores the
// clutch, closed, through the service.
class ClutchFormDialog : public QDialog {
  public:
    // clutch_id: the stored clutch being edited, absent for a new one.
    ClutchFormDialog(QWidget* parent, const QString& title, std::vector<Pair> pairs,
                     const clutch_form::ClutchFormValues& initial,
                     std::optional<std::int64_t> clutch_id, ClutchService& service,
                     Interaction& interaction);

    const std::optional<ClutchFormResult>& result() const { return result_; }

    // The values in the widgets now.
    clutch_form::ClutchFormValues values() const;
    QString summary_text() const;

    void save();
    void close_clutch();
    void cancel();
    void clear_row(int index);
    // Completes every row that holds something, then the summary.
    void complete_all_rows();
    // The free rings of the species' batch of the year, offered in each empty ring
    // cell, less those typed in the other rows.
    void offer_rings(const std::vector<std::string>& free_rings);

  private:
    struct EggWidgets {
        QLineEdit* lay_date = nullptr;
        QLineEdit* incubation_start = nullptr;
        QLineEdit* expected_hatch_date = nullptr;
        QLineEdit* hatch_date = nullptr;
        QLineEdit* ring_number = nullptr;
        QComboBox* sex = nullptr;
        QComboBox* egg_status = nullptr;
        QComboBox* bird_status = nullptr;
    };

    QWidget* build_clutch_group(QWidget* parent, const clutch_form::ClutchFormValues& initial);
    QWidget* build_eggs_group(QWidget* parent, const clutch_form::EggRows& initial);
    void build_egg_row(QWidget* group, int index, const clutch_form::EggRow& initial);
    clutch_form::EggRow row_values(int index) const;
    void show_row(int index, const clutch_form::EggRow& row);
    void row_changed(int index);
    void when_value_changes(QLineEdit* entry, const std::function<void()>& changed);
    void refresh_summary();
    std::optional<ClutchInput> checked_input(const char* error_title);
    // True when no lay date falls outside the pair's dates or after today, or the
    // breeder confirms the one that does.
    bool lay_dates_confirmed(const ClutchInput& input);

    ClutchService& service_;
    Interaction& interaction_;
    std::vector<Pair> pairs_;
    std::optional<std::int64_t> clutch_id_;
    std::optional<ClutchFormResult> result_;
    // Set while the form writes completed values, so its own writes start no completion.
    bool writing_ = false;

    QComboBox* pair_ = nullptr;
    QLineEdit* reg_number_ = nullptr;
    QLineEdit* ninhada_no_ = nullptr;
    QLineEdit* viveiro_no_ = nullptr;
    QLineEdit* lay_date_ = nullptr;
    QLineEdit* incubation_days_ = nullptr;
    QLineEdit* notes_ = nullptr;
    QLabel* summary_ = nullptr;
    std::array<EggWidgets, clutch_form::EGG_ROWS> eggs_{};
};

}  // namespace plumaris::ui
