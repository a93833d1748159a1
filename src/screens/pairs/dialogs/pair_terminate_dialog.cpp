/*
 * Shows a modal form with one cage field for each bird of a pair about to end, and keeps the
 * answer for its caller. The constructor builds the fields, filled with the cages passed in, and
 * leads both the buttons and the shortcuts to confirm() or cancel(). Those two set or clear
 * result_ before they close the dialog, so the caller reads result() after the dialog has run and
 * takes an empty one as a refusal.
 */
#include "screens/pairs/dialogs/pair_terminate_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/flat_widgets.h"
#include "ui/form_style.h"
#include "ui/palette.h"
#include "ui/text_labels.h"
#include "ui/window_state.h"
#include "util/validation.h"

namespace plumaris::ui {

// The cages given are only starting values: confirming without typing returns them, after
// clean_text. Left out, they leave the fields empty.
PairTerminateDialog::PairTerminateDialog(QWidget* parent, const QString& male_label,
                                         const QString& female_label, const QString& male_cage_no,
                                         const QString& female_cage_no, Interaction* interaction)
    : QDialog(parent) {
    setObjectName(QStringLiteral("pairs.terminate"));
    setWindowTitle(QStringLiteral("Terminar casal"));
    setModal(true);
    setMinimumSize(700, 320);
    attach_window_state(this, "pair_terminate_dialog", {}, QStringLiteral("760x360"), false);

    auto shell = create_dialog_shell(
        this, QStringLiteral("❤️ Ficha do casal"),
        QStringLiteral("O casal passa para o histórico e cada ave fica na sua gaiola."));
    auto* grid = new QGridLayout(shell.body);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(10);
    grid->setHorizontalSpacing(12);

    auto* explanation = new QLabel(
        QStringLiteral("Ao terminar o casal, define a nova gaiola individual de cada ave."),
        shell.body);
    explanation->setWordWrap(true);
    explanation->setMaximumWidth(620);
    grid->addWidget(explanation, 0, 0, 1, 2);

    male_cage_ = new QLineEdit(male_cage_no, shell.body);
    male_cage_->setObjectName(QStringLiteral("pairs.terminate.male_cage"));
    male_cage_->setMinimumWidth(char_width(male_cage_, 28));
    female_cage_ = new QLineEdit(female_cage_no, shell.body);
    female_cage_->setObjectName(QStringLiteral("pairs.terminate.female_cage"));
    // User text: shown as typed, never as markup.
    auto* male = font_label(shell.body, QStringLiteral("Macho: ") + male_label, 10, true);
    auto* female = font_label(shell.body, QStringLiteral("Fêmea: ") + female_label, 10, true);
    male->setTextFormat(Qt::PlainText);
    female->setTextFormat(Qt::PlainText);
    grid->addWidget(male, 1, 0);
    grid->addWidget(male_cage_, 1, 1);
    grid->addWidget(female, 2, 0);
    grid->addWidget(female_cage_, 2, 1);
    grid->addWidget(tinted_label(shell.body,
                                 QStringLiteral("Se quiseres, podes deixar igual ao valor atual e "
                                                "apenas confirmar."),
                                 "info"),
                    3, 0, 1, 2);
    // Row 4 holds nothing and takes the spare height, which keeps the rows above together when the
    // dialog grows.
    grid->setRowStretch(4, 1);

    QFrame* bar = create_button_bar(shell.card);
    ActionTexts texts;
    texts.save = QStringLiteral("⛔ Terminar casal");
    add_action_buttons(
        bar, [this] { confirm(); }, [this] { cancel(); }, texts);
    // The button bar above already holds the plain cancel(); only the callback handed to the
    // shortcuts is wrapped in the question, and only when there is an interaction to ask with.
    std::function<void()> on_cancel = [this] { cancel(); };
    if (interaction) {
        on_cancel = ask_before_discarding(this, *interaction, on_cancel);
    }
    bind_dialog_shortcuts(
        this, [this] { confirm(); }, on_cancel, male_cage_);
}

// An empty cage is accepted here as it is. The result is stored before accept(), so it is in place
// once the dialog returns.
void PairTerminateDialog::confirm() {
    result_ = TerminationCages{validation::clean_text(ss(male_cage_->text())),
                               validation::clean_text(ss(female_cage_->text()))};
    accept();
}

void PairTerminateDialog::cancel() {
    // An empty result is how the caller tells a cancelled dialog from a confirmed one with empty
    // cages.
    result_.reset();
    reject();
}

}  // namespace plumaris::ui
