/*
 * Runs the modal form in which a movement is typed and hands it back as a FinanceEntryForm. The
 * constructor builds the shell, build_form creates the fields, and the button bar and shortcuts
 * are then tied to save() and cancel(), so the fields exist before the shortcuts refer to them.
 * Changing the type refills the category list. save() turns the fields into result_ and accepts;
 * cancel() empties result_ and rejects, and the caller reads form_result() once the dialog has
 * closed.
 */
#include "screens/finance/dialogs/finance_entry_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "domain/finance/expense_service.h"
#include "domain/finance/finance_year.h"
#include "domain/finance/revenue_service.h"
#include "ui/actions.h"
#include "ui/application.h"
#include "ui/date_picker.h"
#include "ui/flat_widgets.h"
#include "ui/form_style.h"
#include "ui/text_labels.h"
#include "ui/window_state.h"
#include "util/clock.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris::ui {

namespace {

std::string text_of(const QString& text) {
    return text.toStdString();
}

std::string trimmed(const QString& text) {
    return validation::clean_text(text.toStdString());
}

// Field widths are given in characters.
void set_width(QWidget* field, int chars, int padding) {
    field->setFixedWidth(char_width(field, chars) + padding);
}

// A code other than REVENUE, an empty one included, falls to the expense categories.
std::vector<std::string> categories_of(const QString& entry_type) {
    return entry_type == QLatin1String(finance::REVENUE) ? RevenueService::categories()
                                                         : ExpenseService::categories();
}

// The type's word as the screen says it; the item's data is the code the
// services and the list use.
void add_type(QComboBox* type, const char* label, const char* code) {
    type->addItem(QString::fromUtf8(label), QLatin1String(code));
}

}  // namespace

// The type and the bird's text stay behind: the caller picks the service from entry_type, and the
// bird travels as its id. The amount is not read as a number here.
EntryInput FinanceEntryForm::entry_input() const {
    EntryInput input;
    input.entry_date = entry_date;
    input.category = category;
    input.description = description;
    input.amount = amount;
    input.related_bird_id = related_bird_id;
    input.notes = notes;
    return input;
}

FinanceEntryDialog::FinanceEntryDialog(QWidget* parent, const QString& window_title,
                                       std::vector<BirdChoice> bird_choices,
                                       const std::string& entry_type,
                                       const std::optional<FinanceEntryForm>& initial,
                                       Interaction& interaction, bool type_fixed)
    : QDialog(parent), interaction_(interaction), bird_choices_(std::move(bird_choices)) {
    setObjectName(QStringLiteral("finance.entry_dialog"));
    setWindowTitle(window_title);
    setModal(true);
    setSizeGripEnabled(true);
    setMinimumSize(900, 620);
    attach_window_state(this, "finance_entry_dialog", {}, QStringLiteral("1000x720"), false);

    DialogShell shell = create_dialog_shell(
        this, QStringLiteral("💰 Movimento financeiro"),
        QStringLiteral(
            "Regista despesas e receitas com dados consistentes e ligação opcional à ave."));
    // Below its usual size (a small or scaled screen) the form scrolls and the
    // buttons stay in sight.
    build_form(create_scrollable_body(shell.body).inner, entry_type, initial);
    // type_ exists from build_form on, so the lock has to follow it. A disabled combo box still
    // reports its data, so save() keeps the type that was shown.
    if (type_fixed) {
        type_->setEnabled(false);
        type_->setToolTip(QStringLiteral("O tipo de um movimento já gravado não muda."));
    }

    QFrame* bar = create_button_bar(shell.card);
    add_action_buttons(
        bar, [this] { save(); }, [this] { cancel(); });
    bind_dialog_shortcuts(
        this, [this] { save(); }, ask_before_discarding(this, interaction_, [this] { cancel(); }),
        description_);
}

QLineEdit* FinanceEntryDialog::add_entry(QWidget* body, int row, const QString& label,
                                         const char* name, const std::string& text) {
    // The layout of body must already be the grid that build_form installs, since the cast is not
    // checked.
    auto* grid = static_cast<QGridLayout*>(body->layout());
    grid->addWidget(new QLabel(label, body), row, 0);
    auto* entry = new QLineEdit(qs(text), body);
    entry->setObjectName(QLatin1String(name));
    set_width(entry, 42, 14);
    grid->addWidget(entry, row, 1, Qt::AlignLeft);
    return entry;
}

void FinanceEntryDialog::build_form(QWidget* body, const std::string& entry_type,
                                    const std::optional<FinanceEntryForm>& initial) {
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    configure_form_grid(grid);
    // Without initial an empty form stands in, which gives blank text fields. Type and date test
    // initial itself, because the empty form would give "expense" and no date in place of the type
    // asked for and today.
    const FinanceEntryForm shown = initial.value_or(FinanceEntryForm{});

    grid->addWidget(new QLabel(QStringLiteral("Tipo"), body), 0, 0);
    type_ = new QComboBox(body);
    type_->setObjectName(QStringLiteral("finance.entry.type"));
    add_type(type_, "Despesa", finance::EXPENSE);
    add_type(type_, "Receita", finance::REVENUE);
    const int chosen = type_->findData(qs(initial ? shown.entry_type : entry_type));
    // An unknown type code makes findData return -1; index 0, "Despesa", is shown then.
    type_->setCurrentIndex(chosen >= 0 ? chosen : 0);
    set_width(type_, 12, 36);
    grid->addWidget(type_, 0, 1, Qt::AlignLeft);

    grid->addWidget(new QLabel(QStringLiteral("Data"), body), 1, 0);
    auto* date_row = new QHBoxLayout;
    date_row->setSpacing(6);
    date_ = new QLineEdit(qs(initial ? shown.entry_date : clock::today_iso()), body);
    date_->setObjectName(QStringLiteral("finance.entry.date"));
    set_width(date_, 42, 14);
    bind_datepicker(date_, false);  // the "📅" button beside it opens the calendar
    auto* pick = new QPushButton(QStringLiteral("📅"), body);
    pick->setObjectName(QStringLiteral("finance.entry.pick_date"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a field could
    // open the calendar.
    pick->setAutoDefault(false);
    set_width(pick, 3, 24);
    connect(pick, &QPushButton::clicked, this, guarded(this, [this] { show_date_picker(date_); }));
    date_row->addWidget(date_);
    date_row->addWidget(pick);
    date_row->addStretch(1);
    grid->addLayout(date_row, 1, 1);

    grid->addWidget(new QLabel(QStringLiteral("Categoria"), body), 2, 0);
    category_ = new QComboBox(body);
    category_->setObjectName(QStringLiteral("finance.entry.category"));
    set_width(category_, 38, 36);
    grid->addWidget(category_, 2, 1, Qt::AlignLeft);
    // Fills the list from the type chosen above, so the stored category can be looked up only
    // after this. The signal is connected further down, which keeps the setup of type_ from
    // calling refresh_categories() before category_ exists.
    refresh_categories();
    if (initial && !shown.category.empty()) {
        const int index = category_->findText(qs(shown.category));
        category_->setCurrentIndex(index >= 0 ? index : 0);
    }
    connect(type_, &QComboBox::currentIndexChanged, this,
            guarded(this, [this] { refresh_categories(); }));

    description_ = add_entry(body, 3, QStringLiteral("Descrição"), "finance.entry.description",
                             shown.description);
    amount_ = add_entry(body, 4, QStringLiteral("Valor (€)"), "finance.entry.amount", shown.amount);
    notes_ = add_entry(body, 5, QStringLiteral("Notas"), "finance.entry.notes", shown.notes);

    grid->addWidget(new QLabel(QStringLiteral("Ave ligada"), body), 6, 0);
    bird_ = new QComboBox(body);
    bird_->setObjectName(QStringLiteral("finance.entry.bird"));
    // A QComboBox has a completer only while it is editable, so this comes before the completer()
    // calls below. NoInsert keeps Enter from adding the typed text to the list as if it were a
    // bird.
    bird_->setEditable(true);
    bird_->setInsertPolicy(QComboBox::NoInsert);
    // The empty first item stands for no bird; chosen_bird() maps empty text to no id.
    bird_->addItem(QString());
    for (const auto& choice : bird_choices_) {
        bird_->addItem(choice.label);
    }
    // Typing part of a name or ring offers the birds that hold it.
    bird_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    bird_->completer()->setFilterMode(Qt::MatchContains);
    bird_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    set_width(bird_, 39, 36);
    // The typed text wins over the id's label, so a form opened again shows what was typed even if
    // it named no bird: "Azu" comes back as "Azu" with no id. A stored entry has no bird_text and
    // shows its bird's label.
    bird_->setCurrentText(!shown.bird_text.isEmpty() ? shown.bird_text
                                                     : label_of(shown.related_bird_id));
    grid->addWidget(bird_, 6, 1, Qt::AlignLeft);
    grid->setRowStretch(7, 1);
}

// The list of the type's categories; a value that is not in it becomes the first.
void FinanceEntryDialog::refresh_categories() {
    // Read before clear(), which empties the current text too. A category that both types list
    // under the same name stays chosen when the type changes.
    const QString current = category_->currentText();
    category_->clear();
    for (const auto& category : categories_of(type_->currentData().toString())) {
        category_->addItem(qs(category));
    }
    const int index = category_->findText(current);
    category_->setCurrentIndex(index >= 0 ? index : 0);
}

// The match is on the whole label, case included, so "#12" does not pick "#12 • Azul [PT 24 001]".
std::optional<std::int64_t> FinanceEntryDialog::chosen_bird(const QString& text) const {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    for (const auto& choice : bird_choices_) {
        if (choice.label == text) {
            return choice.id;
        }
    }
    return std::nullopt;
}

QString FinanceEntryDialog::label_of(std::optional<std::int64_t> bird_id) const {
    for (const auto& choice : bird_choices_) {
        if (bird_id && choice.id == *bird_id) {
            return choice.label;
        }
    }
    return {};
}

void FinanceEntryDialog::save() {
    FinanceEntryForm form;
    form.entry_type = text_of(type_->currentData().toString());
    // The date goes first: if the check fails, the function returns before result_ or the dialog
    // changes, so the typed fields stay on screen for correction.
    auto date = check_form(interaction_, this, [this] {
        return validation::require_iso_date(text_of(date_->text()), "Data");
    });
    if (!date) {
        return;
    }
    form.entry_date = std::move(*date);
    form.category = trimmed(category_->currentText());
    form.description = trimmed(description_->text());
    form.amount = trimmed(amount_->text());
    form.notes = trimmed(notes_->text());
    form.bird_text = qs(trimmed(bird_->currentText()));
    form.related_bird_id = chosen_bird(form.bird_text);
    // Filled before accept(), which ends the dialog, so the caller finds the form as soon as it
    // regains control.
    result_ = std::move(form);
    accept();
}

void FinanceEntryDialog::cancel() {
    result_.reset();
    reject();
}

}  // namespace plumaris::ui
