/*
 * Adds to the pair form a warning about the young of the two chosen birds, and a button that opens
 * the genetics calculator for them. The constructor puts a hidden frame in the form's grid and
 * hooks on_birds_changed, so a new choice leads to refresh(), which asks the injected reader for a
 * report and shows or hides the frame. attach_inbreeding_note supplies the reader that queries the
 * pedigree service. The button and the note share one grid row, in columns 0 and 1.
 */
#include "screens/pairs/dialogs/pair_inbreeding_note.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "domain/pedigree/pedigree_service.h"
#include "screens/pairs/dialogs/pair_form_dialog.h"
#include "ui/actions.h"
#include "ui/elided_text.h"
#include "ui/genetics/calculator_flow.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

constexpr int NOTE_LINES = 2;

}  // namespace

// The dialog becomes the QObject parent and deletes the note with itself, so callers need not keep
// or delete the pointer.
PairInbreedingNote::PairInbreedingNote(PairFormDialog& dialog, YoungInbreedingReader read)
    : QObject(&dialog), dialog_(dialog), read_(std::move(read)) {
    QGridLayout& grid = dialog.form_grid();
    QWidget* body = grid.parentWidget();
    frame_ = new QFrame(body);
    frame_->setObjectName(QStringLiteral("pairs.form.coi_note"));
    set_role(frame_, "figure");
    set_tone(frame_, "amber");
    auto* layout = new QVBoxLayout(frame_);
    layout->setContentsMargins(10, 6, 10, 6);
    // Two lines at most, the rest in its tooltip: the note keeps one height.
    label_ = new ElidedLabel(frame_, NOTE_LINES);
    label_->setObjectName(QStringLiteral("pairs.form.coi_warning"));
    label_->setTextFormat(Qt::PlainText);
    layout->addWidget(label_);
    grid.addWidget(frame_, PairFormDialog::BIRDS_NOTE_ROW, 1);
    // Its row is kept while it is hidden, so the fields below never move when it
    // comes or goes (a click aimed at "Data início" lands there).
    QSizePolicy policy = frame_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    policy.setVerticalPolicy(QSizePolicy::Fixed);
    frame_->setSizePolicy(policy);
    // Two text lines, the margins and 2 px more: with a line spacing of 16 that is 2 * 16 + 6 + 6
    // + 2 = 46 px.
    frame_->setFixedHeight(NOTE_LINES * label_->fontMetrics().lineSpacing() +
                           layout->contentsMargins().top() + layout->contentsMargins().bottom() +
                           2);
    frame_->hide();
    // The dialog holds a single callback, so this replaces one set earlier.
    dialog.on_birds_changed = [this] { refresh(); };
    // The form may open with both birds already chosen, before any change is raised.
    refresh();
}

void PairInbreedingNote::refresh() {
    const auto male = dialog_.male_id();
    const auto female = dialog_.female_id();
    std::optional<InbreedingReport> report;
    if (male && female) {
        report = read_(male, female);
    }
    // An empty report stands for a missing bird as well as for a read that failed; both hide the
    // note.
    if (!report || !pedigree_text::warrants_warning(*report)) {
        frame_->hide();
        // Without this, text() would still return the warning of the previous two birds.
        label_->set_full_text(QString());
        return;
    }
    label_->set_full_text(QStringLiteral("⚠️ ") +
                          QString::fromStdString(pedigree_text::young_warning(*report)));
    frame_->show();
}

bool PairInbreedingNote::shown() const {
    // isVisible() would also be false while the dialog itself is not on screen; isHidden() tells
    // only of the frame's own state.
    return !frame_->isHidden();
}

QString PairInbreedingNote::text() const {
    return label_->full_text();
}

void attach_genetics_button(PairFormDialog& dialog, AppContext& context, Interaction& interaction) {
    QGridLayout& grid = dialog.form_grid();
    QPushButton* button = genetics_calculator_button(
        grid.parentWidget(), QStringLiteral("pairs.form.genetics"),
        [&dialog, &context, &interaction] {
            // The birds are read at the click, so the calculator gets the current choice, and
            // either may be empty.
            open_genetics_calculator(context, interaction, &dialog, dialog.male_id(),
                                     dialog.female_id());
        });
    // Under the two birds' labels, so the fields keep their width.
    grid.addWidget(button, PairFormDialog::BIRDS_NOTE_ROW, 0, Qt::AlignTop | Qt::AlignLeft);
}

PairInbreedingNote* attach_inbreeding_note(PairFormDialog& dialog, AppContext& context,
                                           Interaction& interaction) {
    return new PairInbreedingNote(
        dialog, [&context, &interaction, &dialog](std::optional<std::int64_t> male,
                                                  std::optional<std::int64_t> female) {
            return run_query(interaction, &dialog, [&] {
                return context.pedigree_service().young_inbreeding(male, female);
            });
        });
}

}  // namespace plumaris::ui
