#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/finance/entry_input.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace plumaris::ui {

class Interaction;

// A bird the movement may be tied to, as "Ave ligada" offers it.
struct BirdChoice {
    std::int64_t id = 0;
    QString label;
};

// What the form holds: the movement as typed, and the bird's text as typed
// beside the bird it names (none when it names no choice).
struct FinanceEntryForm {
    std::string entry_type = "expense";
    std::string entry_date;
    std::string category;
    std::string description;
    std::string amount;
    std::string notes;
    std::optional<std::int64_t> related_bird_id;
    QString bird_text;

    // The entry input the finance services take.
    EntryInput entry_input() const;
};

// One movement's form: its type, date, category, description, amount, notes and
// the bird it is tied to. Saving checks the date only; the services judge the
// rest after the dialog has closed.
class FinanceEntryDialog : public QDialog {
  public:
    // `initial` fills the form (a new movement starts today, of the given type);
    // with `type_fixed` the type is shown but cannot be changed.
    FinanceEntryDialog(QWidget* parent, const QString& window_title,
                       std::vector<BirdChoice> bird_choices, const std::string& entry_type,
                       const std::optional<FinanceEntryForm>& initial, Interaction& interaction,
                       bool type_fixed = false);

    // Absent until saved; absent after a cancel.
    const std::optional<FinanceEntryForm>& form_result() const { return result_; }

    void save();
    void cancel();

  private:
    void build_form(QWidget* body, const std::string& entry_type,
                    const std::optional<FinanceEntryForm>& initial);
    QLineEdit* add_entry(QWidget* body, int row, const QString& label, const char* name,
                         const std::string& text);
    void refresh_categories();
    std::optional<std::int64_t> chosen_bird(const QString& text) const;
    QString label_of(std::optional<std::int64_t> bird_id) const;

    Interaction& interaction_;
    std::vector<BirdChoice> bird_choices_;
    QComboBox* type_ = nullptr;
    QLineEdit* date_ = nullptr;
    QComboBox* category_ = nullptr;
    QLineEdit* description_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLineEdit* notes_ = nullptr;
    QComboBox* bird_ = nullptr;
    std::optional<FinanceEntryForm> result_;
};

}  // namespace plumaris::ui
