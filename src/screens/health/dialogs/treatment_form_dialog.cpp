/*
 * Builds two modal forms, one for a treatment and one for a quarantine, and turns what is in their
 * fields into an input record. Each constructor fills the fields from the values typed before,
 * else from the stored record, else from defaults, then wires the button bar and the shortcuts to
 * confirm() and cancel(). confirm() writes result_ and then accepts; cancel() empties it and then
 * rejects. The caller runs the dialog and afterwards reads result(), where an empty value means
 * there is nothing to save. Saving is left to the caller, and dates and days travel as plain text.
 */
#include "screens/health/dialogs/treatment_form_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "domain/health/treatment_calendar.h"
#include "ui/form_style.h"
#include "ui/text_labels.h"
#include "ui/window_state.h"

namespace plumaris::ui {

namespace {

// Hours between doses, in the order the list offers them. The first entry is also the fallback: a
// new form, or a value not in this table, shows 24.
constexpr int INTERVALS[] = {24, 12, 8, 6, 4, 48, 72};

// The object name identifies the field within the dialog, and the parent given here owns the line.
QLineEdit* entry(QWidget* parent, const char* name, const QString& text = {}) {
    auto* line = new QLineEdit(text, parent);
    line->setObjectName(QLatin1String(name));
    return line;
}

// Builds the bird list with a first entry that carries no data, so "nothing chosen" can be told
// apart from a real bird. Each other entry carries the bird's id, which chosen_bird() reads back.
QComboBox* bird_list(QWidget* parent, const char* name, const std::vector<BirdChoice>& birds,
                     const std::optional<std::int64_t>& chosen) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItem(QStringLiteral("— escolhe a ave —"));
    for (const auto& [id, label] : birds) {
        list->addItem(label, QVariant::fromValue<qlonglong>(id));
    }
    // findData() gives -1 for an id that is not in the list, for example a bird missing from the
    // choices. max() turns that into 0, so the prompt is shown instead of a blank selection.
    if (chosen) {
        list->setCurrentIndex(std::max(0, list->findData(QVariant::fromValue<qlonglong>(*chosen))));
    }
    return list;
}

// The prompt entry has no data, so its QVariant is invalid and the answer is nullopt. Testing
// validity rather than the number keeps an id of 0 distinct from no choice.
std::optional<std::int64_t> chosen_bird(const QComboBox* list) {
    const QVariant id = list->currentData();
    return id.isValid() ? std::optional<std::int64_t>(id.toLongLong()) : std::nullopt;
}

// The label takes the field's own parent, so the field must already have been created inside the
// form's body.
void add_row(QGridLayout* grid, int row, const QString& label, QWidget* field) {
    grid->addWidget(new QLabel(label, field->parentWidget()), row, 0);
    grid->addWidget(field, row, 1);
}

}  // namespace

// The title depends on `stored` alone, while the fields prefer `typed`. An edit opened again with
// typed values therefore still reads as an edit. `today` is used only when neither record is
// given.
TreatmentFormDialog::TreatmentFormDialog(QWidget* parent, const std::vector<BirdChoice>& birds,
                                         const std::optional<TreatmentInput>& typed,
                                         const QString& today, Interaction* interaction,
                                         const std::optional<TreatmentInput>& stored)
    : QDialog(parent) {
    setObjectName(QStringLiteral("health.treatment"));
    const QString title =
        stored ? QStringLiteral("Editar tratamento") : QStringLiteral("Novo tratamento");
    setWindowTitle(title);
    setModal(true);
    setMinimumSize(640, 560);
    attach_window_state(this, "treatment_form_dialog", {}, QStringLiteral("680x600"), false);
    auto shell =
        create_dialog_shell(this, QStringLiteral("💊 ") + title,
                            QStringLiteral("A primeira dose é às 08:00 do dia de início."));
    auto* grid = new QGridLayout(shell.body);
    configure_form_grid(grid);
    // What the breeder typed last, else the record edited, else an empty form.
    const std::optional<TreatmentInput> shown = typed ? typed : stored;
    // Without a record this is a default TreatmentInput, so the lines below can read it freely.
    // Fields that need another default test `shown` instead.
    const TreatmentInput given = shown.value_or(TreatmentInput{});
    product_ = entry(shell.body, "health.treatment.product", QString::fromStdString(given.product));
    dose_ = entry(shell.body, "health.treatment.dose", QString::fromStdString(given.dose));
    route_ = entry(shell.body, "health.treatment.route", QString::fromStdString(given.route));
    route_->setPlaceholderText(QStringLiteral("água de bebida, oral, tópica…"));
    // The test is on `shown`, not on an empty text: a start date the breeder had cleared comes
    // back empty rather than being replaced by today. The days field follows the same rule, with 5
    // for a new form.
    start_ = entry(shell.body, "health.treatment.start",
                   shown ? QString::fromStdString(given.start_date) : today);
    start_->setPlaceholderText(QStringLiteral("AAAA-MM-DD"));
    days_ = entry(shell.body, "health.treatment.days",
                  shown ? QString::fromStdString(given.days) : QStringLiteral("5"));
    interval_ = new QComboBox(shell.body);
    interval_->setObjectName(QStringLiteral("health.treatment.interval"));
    // The text is for reading and the number of hours is the entry's data, which confirm() takes.
    // The wording can change without touching what is saved.
    for (int hours : INTERVALS) {
        interval_->addItem(QString::fromStdString(health::interval_text(hours)), hours);
    }
    // The record holds the interval as text and the entries hold an int, hence toInt(). For
    // example "8" becomes 8, found at index 2; an empty or unreadable text becomes 0, is not
    // found, and falls back to index 0, the 24 hours.
    if (shown) {
        interval_->setCurrentIndex(
            std::max(0, interval_->findData(QString::fromStdString(given.interval_hours).toInt())));
    }
    // The data words "bird", "cage" and "species" are the values saved in the record and also
    // those compared in show_target() and confirm(). A change to one of them has to be made in all
    // these places.
    target_ = new QComboBox(shell.body);
    target_->setObjectName(QStringLiteral("health.treatment.target"));
    target_->addItem(QStringLiteral("Uma ave"), QStringLiteral("bird"));
    target_->addItem(QStringLiteral("Uma gaiola"), QStringLiteral("cage"));
    target_->addItem(QStringLiteral("Toda a espécie"), QStringLiteral("species"));
    if (shown) {
        target_->setCurrentIndex(
            std::max(0, target_->findData(QString::fromStdString(given.target))));
    }
    bird_ = bird_list(shell.body, "health.treatment.bird", birds, given.bird_id);
    cage_ = entry(shell.body, "health.treatment.cage", QString::fromStdString(given.cage_no));
    notes_ = new QPlainTextEdit(QString::fromStdString(given.notes), shell.body);
    notes_->setObjectName(QStringLiteral("health.treatment.notes"));
    notes_->setMaximumHeight(90);
    add_row(grid, 0, QStringLiteral("Produto *"), product_);
    add_row(grid, 1, QStringLiteral("Dose"), dose_);
    add_row(grid, 2, QStringLiteral("Via"), route_);
    add_row(grid, 3, QStringLiteral("Início *"), start_);
    add_row(grid, 4, QStringLiteral("Dias *"), days_);
    add_row(grid, 5, QStringLiteral("Intervalo"), interval_);
    add_row(grid, 6, QStringLiteral("Para"), target_);
    add_row(grid, 7, QStringLiteral("Ave"), bird_);
    add_row(grid, 8, QStringLiteral("Gaiola"), cage_);
    add_row(grid, 9, QStringLiteral("Notas"), notes_);
    // The fields fill rows 0 to 9. The empty row 10 takes the spare height, so the rows above stay
    // together when the dialog grows.
    grid->setRowStretch(10, 1);
    // Connected only now because show_target() uses bird_ and cage_, which are still null when the
    // target is preselected above. The direct call that follows sets the opening state, since that
    // earlier selection went unheard.
    connect(target_, &QComboBox::currentIndexChanged, this, [this] { show_target(); });
    show_target();
    // Done after every field has been filled, and only when the form opens with typed values.
    if (typed) {
        mark_typed_at_opening(this);
    }

    QFrame* bar = create_button_bar(shell.card);
    add_action_buttons(
        bar, [this] { confirm(); }, [this] { cancel(); });
    // The bar's button calls cancel() directly. The cancel given to the shortcuts is a separate
    // copy, which goes through ask_before_discarding() when an interaction is supplied.
    std::function<void()> on_cancel = [this] { cancel(); };
    if (interaction) {
        on_cancel = ask_before_discarding(this, *interaction, on_cancel);
    }
    bind_dialog_shortcuts(
        this, [this] { confirm(); }, on_cancel, product_);
}

// Only the field of the chosen target can be typed.
void TreatmentFormDialog::show_target() {
    const QString target = target_->currentData().toString();
    bird_->setEnabled(target == QStringLiteral("bird"));
    cage_->setEnabled(target == QStringLiteral("cage"));
}

// Reads the fields into result_ before accept(), so the result is ready when the dialog closes.
// The initialiser is positional and must follow the member order of TreatmentInput. A disabled
// field may still hold a value, so bird and cage are taken only for their own target: with a bird
// picked and the target then changed to "cage", the bird is saved as nullopt. For "species" both
// stay empty.
void TreatmentFormDialog::confirm() {
    const std::string target = ss(target_->currentData().toString());
    result_ = TreatmentInput{ss(product_->text()),
                             ss(dose_->text()),
                             ss(route_->text()),
                             ss(start_->text()),
                             ss(days_->text()),
                             std::to_string(interval_->currentData().toInt()),
                             target,
                             target == "bird" ? chosen_bird(bird_) : std::nullopt,
                             target == "cage" ? ss(cage_->text()) : std::string(),
                             ss(notes_->toPlainText())};
    accept();
}

// Empties result_ before closing, so the caller finds no input to save.
void TreatmentFormDialog::cancel() {
    result_.reset();
    reject();
}

// Follows the same steps as the treatment form: typed values come before the stored record, and
// `stored` decides the title. There is no target to choose, so the bird list stays enabled.
QuarantineFormDialog::QuarantineFormDialog(QWidget* parent, const std::vector<BirdChoice>& birds,
                                           const std::optional<QuarantineInput>& typed,
                                           const QString& today, Interaction* interaction,
                                           const std::optional<QuarantineInput>& stored)
    : QDialog(parent) {
    setObjectName(QStringLiteral("health.quarantine"));
    const QString title =
        stored ? QStringLiteral("Editar quarentena") : QStringLiteral("Nova quarentena");
    setWindowTitle(title);
    setModal(true);
    setMinimumSize(600, 380);
    attach_window_state(this, "quarantine_form_dialog", {}, QStringLiteral("640x400"), false);
    auto shell = create_dialog_shell(this, QStringLiteral("🛡️ ") + title,
                                     QStringLiteral("Uma ave comprada ou de volta de uma exposição "
                                                    "fica à parte até ao fim."));
    auto* grid = new QGridLayout(shell.body);
    configure_form_grid(grid);
    // What the breeder typed last, else the record edited, else an empty form.
    const std::optional<QuarantineInput> shown = typed ? typed : stored;
    const QuarantineInput given = shown.value_or(QuarantineInput{});
    bird_ = bird_list(shell.body, "health.quarantine.bird", birds, given.bird_id);
    // Today is offered only on a new form. The end date gets no default and starts empty, with a
    // placeholder showing the expected shape.
    start_ = entry(shell.body, "health.quarantine.start",
                   shown ? QString::fromStdString(given.start_date) : today);
    end_ = entry(shell.body, "health.quarantine.end", QString::fromStdString(given.end_date));
    end_->setPlaceholderText(QStringLiteral("AAAA-MM-DD"));
    reason_ = entry(shell.body, "health.quarantine.reason", QString::fromStdString(given.reason));
    reason_->setPlaceholderText(QStringLiteral("compra, exposição…"));
    notes_ = entry(shell.body, "health.quarantine.notes", QString::fromStdString(given.notes));
    add_row(grid, 0, QStringLiteral("Ave *"), bird_);
    add_row(grid, 1, QStringLiteral("Início *"), start_);
    add_row(grid, 2, QStringLiteral("Fim *"), end_);
    add_row(grid, 3, QStringLiteral("Motivo"), reason_);
    add_row(grid, 4, QStringLiteral("Notas"), notes_);
    grid->setRowStretch(5, 1);
    if (typed) {
        mark_typed_at_opening(this);
    }
    QFrame* bar = create_button_bar(shell.card);
    add_action_buttons(
        bar, [this] { confirm(); }, [this] { cancel(); });
    std::function<void()> on_cancel = [this] { cancel(); };
    if (interaction) {
        on_cancel = ask_before_discarding(this, *interaction, on_cancel);
    }
    // The last argument is the bird list here, where the treatment form passes its product field.
    bind_dialog_shortcuts(
        this, [this] { confirm(); }, on_cancel, bird_);
}

// The bird is nullopt while the list still shows its prompt. The values follow the member order of
// QuarantineInput.
void QuarantineFormDialog::confirm() {
    result_ = QuarantineInput{chosen_bird(bird_), ss(start_->text()), ss(end_->text()),
                              ss(reason_->text()), ss(notes_->text())};
    accept();
}

void QuarantineFormDialog::cancel() {
    result_.reset();
    reject();
}

}  // namespace plumaris::ui
