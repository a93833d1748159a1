/*
 * The dialog edits one clutch and its egg rows, with the widgets as the only store of the values
 * being typed. A change in a row is read out by row_values, completed by the clutch_form
 * functions, written back by show_row and counted again in the summary. Saving and closing share
 * checked_input and lay_dates_confirmed, then leave a result_ and accept; cancelling empties
 * result_ and rejects. offer_rings is a separate step for the caller, after construction, because
 * it attaches to the ring fields already built.
 */
#include "ui/clutch_form/clutch_form_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <set>

#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_form.h"
#include "domain/season/ring_batches.h"
#include "store/models/vocabulary.h"
#include "ui/actions.h"
#include "ui/application.h"
#include "ui/date_picker.h"
#include "ui/feedback.h"
#include "ui/flat_widgets.h"
#include "ui/form_style.h"
#include "ui/ring_offer.h"
#include "ui/searchable_choice.h"
#include "ui/text_labels.h"
#include "ui/theme.h"
#include "ui/window_state.h"
#include "util/clock.h"

namespace plumaris::ui {

namespace {

using clutch_form::ClutchFormValues;
using clutch_form::EggRow;

const QStringList SEXES{QStringLiteral("U"), QStringLiteral("M"), QStringLiteral("F")};
// An empty first choice, then the statuses the register knows.
const QStringList EGG_STATUSES =
    QStringList{QString()} + choice_texts(vocabulary::EGG_STATUS_CHOICES);
const QStringList BIRD_STATUSES =
    QStringList{QString()} + choice_texts(vocabulary::YOUNG_STATUS_CHOICES);

QString name_of(const char* thing) {
    return QStringLiteral("births.clutch_form.") + QLatin1String(thing);
}

// The index counts from 0 and the name from 1: index 0 with "sex" gives
// births.clutch_form.egg1.sex.
QString egg_name(int index, const char* field) {
    return QStringLiteral("births.clutch_form.egg%1.%2").arg(index + 1).arg(QLatin1String(field));
}

QLineEdit* make_entry(QWidget* parent, const QString& name, const std::string& value,
                      int width_chars = 0) {
    auto* entry = new QLineEdit(qs(value), parent);
    entry->setObjectName(name);
    if (width_chars > 0) {
        entry->setMinimumWidth(char_width(entry, width_chars));
    }
    return entry;
}

// A read-only choice; a value that is not offered (an old status typed elsewhere)
// is added, so opening and saving a clutch never changes it.
QComboBox* make_choice(QWidget* parent, const QString& name, const QStringList& choices,
                       const std::string& value) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(choices);
    const QString text = qs(value);
    if (combo->findText(text) < 0) {
        combo->addItem(text);
    }
    combo->setCurrentIndex(combo->findText(text));
    return combo;
}

// A value that is not in the list is added here as well, so a row that is read, completed and
// written back keeps an old status.
void set_choice(QComboBox* combo, const std::string& value) {
    const QString text = qs(value);
    int index = combo->findText(text);
    if (index < 0) {
        combo->addItem(text);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

void set_entry(QLineEdit* entry, const std::string& value) {
    const QString text = qs(value);
    // setText would move the cursor to the end and clear the undo history and the modified mark,
    // so a field that already shows the value is left alone.
    if (entry->text() != text) {
        entry->setText(text);
    }
}

// A label beside its field, for the clutch group's three columns: on one line
// each, so the eight eggs below fit a 1366x768 screen whole.
void add_labelled(QGridLayout* grid, int row, int column, const QString& label, QWidget* field) {
    auto* caption = new QLabel(label, field->parentWidget());
    // Each logical column takes two grid columns: column 1 puts its label in grid column 2 and its
    // field in 3.
    grid->addWidget(caption, row, column * 2);
    grid->addWidget(field, row, column * 2 + 1);
}

}  // namespace

void ClutchFormDialog::when_value_changes(QLineEdit* entry, const std::function<void()>& changed) {
    // A value changes when the breeder has finished typing it (Tab, a click
    // elsewhere) or when it is written whole (the date picker, "Limpar"): completing
    // on every key would copy the first digit of a date being typed into the empty
    // fields, which are then never filled again.
    connect(entry, &QLineEdit::textChanged, this, guarded(this, [this, entry, changed] {
                // Qt marks a field as modified when the user types and clears the mark in setText.
                // Typing therefore only updates the summary, while a text written whole runs the
                // completion at once.
                if (entry->isModified()) {
                    refresh_summary();
                } else {
                    changed();
                }
            }));
    connect(entry, &QLineEdit::editingFinished, this, guarded(this, [entry, changed] {
                if (entry->isModified()) {
                    // Clearing the mark stops a second editingFinished, such as the focus leaving
                    // after Return, from completing again when nothing new was typed.
                    entry->setModified(false);
                    changed();
                }
            }));
}

ClutchFormDialog::ClutchFormDialog(QWidget* parent, const QString& title, std::vector<Pair> pairs,
                                   const ClutchFormValues& initial,
                                   std::optional<std::int64_t> clutch_id, ClutchService& service,
                                   Interaction& interaction)
    : QDialog(parent),
      service_(service),
      interaction_(interaction),
      pairs_(clutch_form::pairs_in_choice_order(std::move(pairs))),
      clutch_id_(clutch_id) {
    setObjectName(QStringLiteral("births.clutch_form"));
    setWindowTitle(title);
    setModal(true);
    // Within the main window's smallest size: below its own the body scrolls.
    setMinimumSize(1000, 620);
    attach_window_state(this, "clutch_form_dialog", {}, QStringLiteral("1260x860"), true);

    auto shell =
        create_dialog_shell(this, QStringLiteral("🥚 Postura / Filhos"),
                            QStringLiteral("Regista ovos, datas, anilhas e estados sem perder "
                                           "consistência."));
    auto body = create_scrollable_body(shell.body);
    auto* layout = new QVBoxLayout(body.inner);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->addWidget(build_clutch_group(body.inner, initial));

    summary_ = new QLabel(body.inner);
    summary_->setObjectName(name_of("summary"));
    summary_->setFont(ui_font(10, true));
    // Gaps kept small, so the eight eggs fit a 1366x768 screen whole.
    layout->addSpacing(4);
    layout->addWidget(summary_, 0, Qt::AlignRight);
    layout->addSpacing(4);
    layout->addWidget(build_eggs_group(body.inner, initial.eggs));
    layout->addStretch(1);
    // The summary reads all the egg rows, so it can be filled only after build_eggs_group has
    // created their widgets, although its label sits above them.
    refresh_summary();

    QFrame* bar = create_button_bar(shell.card);
    const auto on_save = [this] { save(); };
    const auto on_cancel = [this] { cancel(); };
    // Only a stored clutch has an id to close, so a new one gets no button for it.
    if (clutch_id_) {
        add_action_buttons(bar, on_save, on_cancel, {.danger = QStringLiteral("📦 Fechar postura")},
                           [this] { close_clutch(); });
    } else {
        add_action_buttons(bar, on_save, on_cancel);
    }
    bind_dialog_shortcuts(this, on_save, ask_before_discarding(this, interaction_, on_cancel),
                          pair_);
    // Rows that open with values are completed too, without waiting for the breeder to touch them.
    later(50, this, [this] { complete_all_rows(); });
}

QWidget* ClutchFormDialog::build_clutch_group(QWidget* parent, const ClutchFormValues& initial) {
    auto* group = new QGroupBox(QStringLiteral("Casal / Postura"), parent);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    // The extra width goes to grid columns 1, 3 and 5, which hold the fields; the labels in 0, 2
    // and 4 keep their own size.
    for (int column = 0; column < 3; ++column) {
        grid->setColumnStretch(column * 2 + 1, 1);
    }

    pair_ = new QComboBox(group);
    pair_->setObjectName(name_of("pair"));
    pair_->setMinimumWidth(char_width(pair_, 28));
    // The items follow the order of pairs_, and the selection below relies on it by using an index
    // into pairs_ as the index in the list.
    for (const Pair& pair : pairs_) {
        pair_->addItem(qs(clutch_form::pair_choice_label(pair)),
                       QVariant::fromValue<qlonglong>(pair.id.value_or(0)));
    }
    // A combo box selects its first item as soon as it is filled. Without this reset a new clutch
    // would silently start with the first pair chosen.
    pair_->setCurrentIndex(-1);
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        // Two absent ids compare equal, so the first test keeps a form without a pair from
        // selecting a pair that has no id.
        if (initial.pair_id && pairs_[i].id == initial.pair_id) {
            pair_->setCurrentIndex(static_cast<int>(i));
        }
    }
    make_searchable(pair_);
    reg_number_ = make_entry(group, name_of("reg_number"), initial.reg_number, 30);
    ninhada_no_ = make_entry(group, name_of("ninhada_no"), initial.ninhada_no);
    viveiro_no_ = make_entry(group, name_of("viveiro_no"), initial.viveiro_no);
    lay_date_ = make_entry(group, name_of("lay_date"), initial.lay_date);
    bind_datepicker(lay_date_);
    incubation_days_ = make_entry(group, name_of("incubation_days"), initial.incubation_days);
    notes_ = make_entry(group, name_of("notes"), initial.notes);

    add_labelled(grid, 0, 0, QStringLiteral("Casal"), pair_);
    add_labelled(grid, 0, 1, QStringLiteral("Registo"), reg_number_);
    add_labelled(grid, 0, 2, QStringLiteral("Ninhada"), ninhada_no_);
    add_labelled(grid, 1, 0, QStringLiteral("Viveiro"), viveiro_no_);
    add_labelled(grid, 1, 1, QStringLiteral("Data postura"), lay_date_);
    add_labelled(grid, 1, 2, QStringLiteral("Dias incubação"), incubation_days_);
    grid->addWidget(new QLabel(QStringLiteral("Notas"), group), 2, 0);
    grid->addWidget(notes_, 2, 1, 1, 5);

    // A new lay date or incubation period completes every row that holds something.
    for (QLineEdit* entry : {lay_date_, incubation_days_}) {
        when_value_changes(entry, [this] {
            if (!writing_) {
                complete_all_rows();
            }
        });
    }
    return group;
}

QWidget* ClutchFormDialog::build_eggs_group(QWidget* parent, const clutch_form::EggRows& initial) {
    auto* group = new QGroupBox(QStringLiteral("Filhos / Ovos (até 8)"), parent);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // The headings fill columns 0 to 8 and must stay in the order in which build_egg_row places
    // its widgets. The clear button in column 9 has no heading.
    const char* headings[] = {"#",      "Dt. postura", "Incubação",  "Prev. nasc.", "Dt. nasc.",
                              "Anilha", "Sexo",        "Estado ovo", "Estado ave"};
    int column = 0;
    for (const char* heading : headings) {
        grid->addWidget(font_label(group, QString::fromUtf8(heading), 9, true), 0, column++);
    }
    for (int index = 0; index < clutch_form::EGG_ROWS; ++index) {
        build_egg_row(group, index, initial[static_cast<std::size_t>(index)]);
    }
    // The five typed fields share the spare width; the number, the choices and the button do not
    // grow.
    for (int c = 1; c <= 5; ++c) {
        grid->setColumnStretch(c, 1);
    }
    return group;
}

void ClutchFormDialog::build_egg_row(QWidget* group, int index, const EggRow& initial) {
    // The cast relies on build_eggs_group having given the group its grid before any row is built.
    // Row 0 of that grid holds the headings, so egg index 0 goes to row 1.
    auto* grid = static_cast<QGridLayout*>(group->layout());
    const int row = index + 1;
    EggWidgets& w = eggs_[static_cast<std::size_t>(index)];
    grid->addWidget(new QLabel(QString::number(index + 1), group), row, 0);
    w.lay_date = make_entry(group, egg_name(index, "lay_date"), initial.lay_date, 12);
    w.incubation_start =
        make_entry(group, egg_name(index, "incubation_start"), initial.incubation_start, 12);
    w.expected_hatch_date =
        make_entry(group, egg_name(index, "expected_hatch_date"), initial.expected_hatch_date, 12);
    w.hatch_date = make_entry(group, egg_name(index, "hatch_date"), initial.hatch_date, 12);
    w.ring_number = make_entry(group, egg_name(index, "ring_number"), initial.ring_number, 12);
    // SEXES has no empty choice, and make_choice would add one for an empty value, so an egg
    // without a sex opens as U.
    w.sex = make_choice(group, egg_name(index, "sex"), SEXES,
                        initial.sex.empty() ? std::string("U") : initial.sex);
    w.egg_status =
        make_choice(group, egg_name(index, "egg_status"), EGG_STATUSES, initial.egg_status);
    w.bird_status =
        make_choice(group, egg_name(index, "bird_status"), BIRD_STATUSES, initial.bird_status);
    auto* clear = new QPushButton(QStringLiteral("Limpar"), group);
    clear->setObjectName(egg_name(index, "clear"));
    // Push buttons in a dialog are auto-default, and Return in a field could then press this one
    // and empty a row.
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, guarded(this, [this, index] { clear_row(index); }));

    int column = 1;
    // The order of this list sets the columns, 1 to 5. The ring number is the one field here that
    // is not a date and gets no date picker.
    for (QLineEdit* entry :
         {w.lay_date, w.incubation_start, w.expected_hatch_date, w.hatch_date, w.ring_number}) {
        if (entry != w.ring_number) {
            bind_datepicker(entry);
        }
        grid->addWidget(entry, row, column++);
        // The signals are connected after the initial values are in place, so building a row
        // starts no completion.
        when_value_changes(entry, [this, index] { row_changed(index); });
    }
    // The count goes on from the fields: the choices take columns 6 to 8 and the clear button 9.
    for (QComboBox* combo : {w.sex, w.egg_status, w.bird_status}) {
        grid->addWidget(combo, row, column++);
        connect(combo, &QComboBox::currentTextChanged, this,
                guarded(this, [this, index] { row_changed(index); }));
    }
    grid->addWidget(clear, row, column);
}

EggRow ClutchFormDialog::row_values(int index) const {
    const EggWidgets& w = eggs_[static_cast<std::size_t>(index)];
    // The values are matched to EggRow by position, so this list must follow the order of its
    // members.
    return EggRow{ss(w.lay_date->text()),
                  ss(w.incubation_start->text()),
                  ss(w.expected_hatch_date->text()),
                  ss(w.hatch_date->text()),
                  ss(w.ring_number->text()),
                  ss(w.sex->currentText()),
                  ss(w.egg_status->currentText()),
                  ss(w.bird_status->currentText())};
}

void ClutchFormDialog::show_row(int index, const EggRow& row) {
    const EggWidgets& w = eggs_[static_cast<std::size_t>(index)];
    // Each write below makes its widget signal a change. Without the flag row_changed would run on
    // a row half old and half new and complete it from that mixture. The same flag keeps those
    // signals from updating the summary, so whoever calls show_row refreshes it afterwards.
    writing_ = true;
    set_entry(w.lay_date, row.lay_date);
    set_entry(w.incubation_start, row.incubation_start);
    set_entry(w.expected_hatch_date, row.expected_hatch_date);
    set_entry(w.hatch_date, row.hatch_date);
    set_entry(w.ring_number, row.ring_number);
    set_choice(w.sex, row.sex);
    set_choice(w.egg_status, row.egg_status);
    set_choice(w.bird_status, row.bird_status);
    writing_ = false;
}

// This is the common end of the signals from a row's fields and choices. It works on a copy of the
// row and writes it back only when complete_row returns true, so a row with nothing to complete
// keeps its widgets untouched.
void ClutchFormDialog::row_changed(int index) {
    if (writing_) {
        return;
    }
    EggRow row = row_values(index);
    const int days = clutch_form::preview_incubation_days(ss(incubation_days_->text()));
    if (clutch_form::complete_row(row, days)) {
        show_row(index, row);
    }
    refresh_summary();
}

void ClutchFormDialog::complete_all_rows() {
    const int days = clutch_form::preview_incubation_days(ss(incubation_days_->text()));
    for (int index = 0; index < clutch_form::EGG_ROWS; ++index) {
        EggRow row = row_values(index);
        // Rows without values are passed over, so a new lay date for the clutch does not fill in
        // eggs that were never entered.
        if (clutch_form::row_has_values(row) && clutch_form::complete_row(row, days)) {
            show_row(index, row);
        }
    }
    refresh_summary();
}

// The row is emptied in one write with completion held back. Emptied field by field with
// completion running, a date just removed could be filled in again from those still there.
void ClutchFormDialog::clear_row(int index) {
    show_row(index, EggRow{});
    refresh_summary();
}

// The rows are read afresh from the widgets each time and no count is kept between calls, so the
// summary cannot drift from what is shown.
void ClutchFormDialog::refresh_summary() {
    clutch_form::EggRows rows;
    for (int index = 0; index < clutch_form::EGG_ROWS; ++index) {
        rows[static_cast<std::size_t>(index)] = row_values(index);
    }
    summary_->setText(qs(clutch_form::summary_text(clutch_form::summarize(rows))));
}

QString ClutchFormDialog::summary_text() const {
    return summary_->text();
}

ClutchFormValues ClutchFormDialog::values() const {
    ClutchFormValues values;
    // With nothing selected currentData() is invalid and converts to 0, which would pass for a
    // pair's id; the index is tested first so that no choice stays an absent id.
    values.pair_id = pair_->currentIndex() < 0
                         ? std::nullopt
                         : std::optional<std::int64_t>(pair_->currentData().toLongLong());
    values.reg_number = ss(reg_number_->text());
    values.ninhada_no = ss(ninhada_no_->text());
    values.viveiro_no = ss(viveiro_no_->text());
    values.lay_date = ss(lay_date_->text());
    values.incubation_days = ss(incubation_days_->text());
    values.notes = ss(notes_->text());
    for (int index = 0; index < clutch_form::EGG_ROWS; ++index) {
        values.eggs[static_cast<std::size_t>(index)] = row_values(index);
    }
    return values;
}

// An empty result means the input was refused: save() and close_clutch() then return, and the form
// stays open with everything typed still in it.
std::optional<ClutchInput> ClutchFormDialog::checked_input(const char* error_title) {
    // Return saves before the value being typed is finished, so the row it is in
    // has not completed yet: every row completes before the values are read.
    complete_all_rows();
    return run_query(interaction_, this, QString::fromUtf8(error_title), [this] {
        ClutchInput input = clutch_form::validate(values());
        // A ring another bird holds is refused here, with the egg and the bird named.
        service_.check_egg_rings(input.pair_id, input.eggs);
        return input;
    });
}

bool ClutchFormDialog::lay_dates_confirmed(const ClutchInput& input) {
    const auto pair = std::find_if(pairs_.begin(), pairs_.end(), [&](const Pair& offered) {
        return offered.id == input.pair_id;
    });
    // A pair that is not among those offered, or none at all, leaves no dates to compare with, so
    // no question is asked here.
    if (pair == pairs_.end()) {
        return true;
    }
    // An empty warning means there is nothing to confirm, and the question below is then skipped.
    const std::string warning = clutch_form::lay_date_warning(input, *pair, clock::today_iso());
    // A mistyped date is the likelier case: "Não" is the default, back to the form.
    return warning.empty() ||
           ask_confirm(interaction_,
                       qs(warning) + QStringLiteral("\n\nQueres guardar a postura com esta data?"),
                       {.title = QStringLiteral("Confirmar data de postura"),
                        .icon = QStringLiteral("warning"),
                        .parent = this,
                        .destroys_data = true});
}

void ClutchFormDialog::save() {
    auto input = checked_input(FORM_CHECK_TITLE);
    if (!input || !lay_dates_confirmed(*input)) {
        return;
    }
    // The result carries the texts as typed next to the checked input. Nothing is stored here, so
    // closed stays false and the list of created young is empty.
    result_ = ClutchFormResult{values(), std::move(*input), false, {}};
    accept();
}

void ClutchFormDialog::close_clutch() {
    if (!clutch_id_) {
        return;
    }
    // The question comes before the checks, so a breeder who declines sees no complaint about the
    // values.
    if (!ask_confirm(interaction_, QStringLiteral("Fechar postura"),
                     QStringLiteral("Fechar esta postura e movê-la para histórico?"),
                     QStringLiteral("question"), this)) {
        return;
    }
    auto input = checked_input("Erro");
    if (!input || !lay_dates_confirmed(*input)) {
        return;
    }
    // The closed mark is set only once the input has passed the checks, and on this path alone;
    // save() hands its input over without it.
    input->is_closed = 1;
    std::vector<std::string> created;
    // Only a completed update goes on to the result below. A refused one leaves the dialog open
    // for another try, with result_ untouched.
    switch (run_outcome(interaction_, this,
                        [&] { service_.update_clutch(*clutch_id_, *input, &created); })) {
        case Outcome::done:
            break;
        case Outcome::gone:
            cancel();  // the clutch was deleted meanwhile: nothing left to save or close
            return;
        case Outcome::refused:
            return;
    }
    result_ = ClutchFormResult{values(), std::move(*input), true, std::move(created)};
    accept();
}

void ClutchFormDialog::cancel() {
    // Emptying the result lets the caller tell a cancelled form from a saved or closed one by
    // result() alone.
    result_.reset();
    reject();
}

}  // namespace plumaris::ui

namespace plumaris::ui {

void ClutchFormDialog::offer_rings(const std::vector<std::string>& free_rings) {
    if (free_rings.empty()) {
        return;
    }
    // The list is shared because the connections made at the end keep using it after this function
    // has returned.
    auto refreshers = std::make_shared<std::vector<std::function<void()>>>();
    for (std::size_t i = 0; i < eggs_.size(); ++i) {
        // The offer is worked out from the ring fields each time it is asked for, so it follows
        // what the other rows hold at that moment. Each callback has its own copy of the free
        // rings.
        refreshers->push_back(ui::offer_rings(eggs_[i].ring_number, [this, i, free_rings] {
            std::set<std::string> typed;
            for (std::size_t other = 0; other < eggs_.size(); ++other) {
                if (other != i) {
                    // Both sides are compared by ring_key, so a ring counts as taken when the keys
                    // match, even if the two texts differ. The row's own ring is left out, or
                    // typing it would remove it from its own list.
                    typed.insert(season::ring_key(ss(eggs_[other].ring_number->text())));
                }
            }
            QStringList offered;
            for (const auto& ring : free_rings) {
                if (!typed.contains(season::ring_key(ring))) {
                    offered << qs(ring);
                }
            }
            // Each empty row above takes the next free ring, so the rows show the
            // consecutive rings the chicks are ringed with; the rest stay in the list.
            const auto empty_above = static_cast<qsizetype>(std::count_if(
                eggs_.begin(), eggs_.begin() + static_cast<std::ptrdiff_t>(i),
                [](const EggWidgets& row) { return row.ring_number->text().trimmed().isEmpty(); }));
            // With A1 to A5 free and two empty rows above, the third row is offered A3, A4, A5,
            // A1, A2. Once A1 is typed in the first row, A2 to A5 remain with one empty row above,
            // and the third row still starts at A3. When the empty rows above are as many as the
            // rings or more, the order stays as it is, since there is no further ring to start
            // from.
            if (empty_above > 0 && empty_above < offered.size()) {
                offered = offered.mid(empty_above) + offered.first(empty_above);
            }
            return offered;
        }));
    }
    // A ring typed in one row is no longer offered in the others.
    for (const EggWidgets& row : eggs_) {
        connect(row.ring_number, &QLineEdit::textChanged, this, guarded(this, [refreshers] {
                    for (const auto& refresh : *refreshers) {
                        refresh();
                    }
                }));
    }
}

}  // namespace plumaris::ui
