/*
 * Shows the form for a pair's birds, dates, cage, notes and active state, filled from the initial
 * values, and ends with a checked result or none. The two bird choices carry bird ids as item
 * data, which male_id and female_id read back. On save, typed gathers the fields,
 * pair_form::validate judges them through check_form, and the dialog closes only if a result comes
 * out. Cancelling clears the result before closing.
 */
#include "screens/pairs/dialogs/pair_form_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "domain/pairs/pair_form.h"
#include "ui/actions.h"
#include "ui/application.h"
#include "ui/date_picker.h"
#include "ui/flat_widgets.h"
#include "ui/form_style.h"
#include "ui/searchable_choice.h"
#include "ui/text_labels.h"
#include "ui/window_state.h"

namespace plumaris::ui {

namespace {

// The object name identifies the field inside the dialog; the initial value is shown as it is,
// without formatting.
QLineEdit* make_entry(QWidget* parent, const char* name, const std::string& value) {
    auto* entry = new QLineEdit(qs(value), parent);
    entry->setObjectName(QLatin1String(name));
    return entry;
}

}  // namespace

PairFormDialog::PairFormDialog(QWidget* parent, const QString& title,
                               const std::vector<Bird>& males, const std::vector<Bird>& females,
                               const PairInput& initial, Interaction& interaction,
                               const std::map<std::int64_t, std::int64_t>& active_pair_of)
    : QDialog(parent), interaction_(interaction) {
    setObjectName(QStringLiteral("pairs.form"));
    setWindowTitle(title);
    setModal(true);
    // Within the main window's smallest size: below its own the body scrolls.
    setMinimumSize(900, 560);
    attach_window_state(this, "pair_form_dialog", {}, QStringLiteral("1100x760"), false);

    auto shell = create_dialog_shell(
        this, QStringLiteral("❤️ Ficha do casal"),
        QStringLiteral("Seleciona o macho e a fêmea e define os dados base do casal."));
    QWidget* body = create_scrollable_body(shell.body).inner;
    grid_ = new QGridLayout(body);
    configure_form_grid(grid_);
    grid_->setVerticalSpacing(10);

    // The choices are created as children of the dialog and move into the scrolling body when the
    // grid takes them. active_pair_of maps a bird's id to the id of its pair and only affects the
    // labels: a bird already paired can still be chosen.
    male_ = make_bird_choice(males, initial.male_bird_id, active_pair_of, "pairs.form.male");
    female_ =
        make_bird_choice(females, initial.female_bird_id, active_pair_of, "pairs.form.female");
    start_date_ = make_entry(body, "pairs.form.start_date", initial.start_date);
    start_date_->setMinimumWidth(char_width(start_date_, 45));
    bind_datepicker(start_date_);
    end_date_ = make_entry(body, "pairs.form.end_date", initial.end_date);
    bind_datepicker(end_date_);
    cage_no_ = make_entry(body, "pairs.form.cage_no", initial.cage_no);
    notes_ = make_entry(body, "pairs.form.notes", initial.notes);
    active_ = new QCheckBox(body);
    active_->setObjectName(QStringLiteral("pairs.form.active"));
    // A missing value counts as active, so the box is ticked unless the initial value is 0.
    // typed() gives back only 1 or 0, never a missing value.
    active_->setChecked(!initial.is_active || *initial.is_active != 0);

    struct Row {
        const char* label;
        QWidget* field;
        int row;
    };
    // Row 2 stays free under the two birds for a note about them.
    const Row rows[] = {{"Macho", male_, 0},
                        {"Fêmea", female_, 1},
                        {"Data início", start_date_, 3},
                        {"Data fim / histórico", end_date_, 4},
                        {"Nº gaiola", cage_no_, 5},
                        {"Notas", notes_, 6},
                        {"Ativo", active_, 7}};
    // The labels are plain char strings with accented letters, so they are decoded as UTF-8
    // explicitly.
    for (const Row& row : rows) {
        grid_->addWidget(new QLabel(QString::fromUtf8(row.label), body), row.row, 0);
        grid_->addWidget(row.field, row.row, 1);
    }
    // Row 8 lies below the last field and takes the spare height, which keeps the fields together
    // at the top.
    grid_->setRowStretch(8, 1);

    QFrame* bar = create_button_bar(shell.card);
    add_action_buttons(
        bar, [this] { save(); }, [this] { cancel(); });
    // The shortcuts save just as the button does, but their way out goes through
    // ask_before_discarding first, while the cancel button closes without asking.
    bind_dialog_shortcuts(
        this, [this] { save(); }, ask_before_discarding(this, interaction_, [this] { cancel(); }),
        male_);
}

QComboBox* PairFormDialog::make_bird_choice(
    const std::vector<Bird>& birds, std::optional<std::int64_t> chosen,
    const std::map<std::int64_t, std::int64_t>& active_pair_of, const char* name) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(name));
    combo->setMinimumWidth(char_width(combo, 42));
    // Stays -1 when no bird matches. Setting it after the loop is needed even then, because a
    // combo box selects its first item by itself when items are added, and the form would show a
    // bird nobody chose.
    int current = -1;
    for (const Bird& bird : birds) {
        // Without the first test, a bird with no id would equal an empty choice. The count before
        // the item is added is the index it will get: 0 for the first bird, 3 for the fourth.
        if (chosen && bird.id == chosen) {
            current = combo->count();
        }
        std::optional<std::int64_t> in_pair;
        if (const auto found = active_pair_of.find(bird.id.value_or(0));
            found != active_pair_of.end()) {
            in_pair = found->second;
        }
        combo->addItem(qs(pair_form::bird_choice_label(bird, in_pair)),
                       QVariant::fromValue<qlonglong>(bird.id.value_or(0)));
    }
    // A bird no longer offered (sold since, say) leaves the choice empty.
    combo->setCurrentIndex(current);
    // Hundreds of birds: the breeder types part of a ring or a name.
    make_searchable(combo);
    // Connected after the items and the index are set, so filling the choice does not report a
    // change. The callback does not say which bird changed; its handler can read male_id() and
    // female_id().
    connect(combo, &QComboBox::currentIndexChanged, this, guarded(this, [this] {
                if (on_birds_changed) {
                    on_birds_changed();
                }
            }));
    return combo;
}

namespace {

// The bird of the choice made (the field may hold a text being typed).
std::optional<std::int64_t> chosen_bird(const QComboBox* combo) {
    // With no item chosen the data is empty and would convert to the id 0, which validation could
    // not tell from a real choice.
    if (combo->currentIndex() < 0) {
        return std::nullopt;
    }
    return combo->currentData().toLongLong();
}

}  // namespace

std::optional<std::int64_t> PairFormDialog::male_id() const {
    return chosen_bird(male_);
}

std::optional<std::int64_t> PairFormDialog::female_id() const {
    return chosen_bird(female_);
}

// Reads the fields as they stand, without checking them, so it can be called while the form is
// still incomplete.
PairInput PairFormDialog::typed() const {
    PairInput input;
    input.male_bird_id = male_id();
    input.female_bird_id = female_id();
    input.start_date = ss(start_date_->text());
    input.end_date = ss(end_date_->text());
    input.cage_no = ss(cage_no_->text());
    input.notes = ss(notes_->text());
    input.is_active = active_->isChecked() ? 1 : 0;
    return input;
}

void PairFormDialog::save() {
    // The fields are read inside the lambda, when the check runs. If the check yields nothing, the
    // form stays open with what was typed.
    result_ = check_form(interaction_, this, [this] { return pair_form::validate(typed()); });
    if (result_) {
        accept();
    }
}

void PairFormDialog::cancel() {
    // Cleared before closing, so a cancelled form leaves no result behind.
    result_.reset();
    reject();
}

}  // namespace plumaris::ui
