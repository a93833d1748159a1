/*
 * Builds the form for a new mutation from a catalogue and hands back what was typed. The catalogue
 * is used just while the form is built, to name the species and to offer its loci; the dialog
 * keeps no reference to it. Saving, by button or shortcut, reads the fields into a MutationInput
 * and closes the dialog only when name and locus are filled in. Until then, and after a cancel,
 * the result has no value, which is how the caller tells the two apart.
 */
#include "ui/genetics/mutation_form_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <set>

#include "domain/genetics/name_text.h"
#include "ui/feedback.h"
#include "ui/form_style.h"
#include "ui/text_labels.h"

namespace plumaris::ui {

namespace {

// The combo is filled in this order and save() turns its index back into a mode through the same
// array, so a change here moves both together.
constexpr genetics::Mode MODES[] = {
    genetics::Mode::autosomal_recessive, genetics::Mode::autosomal_dominant,
    genetics::Mode::incomplete_dominant, genetics::Mode::sex_linked_recessive};

}  // namespace

MutationFormDialog::MutationFormDialog(QWidget* parent, Interaction& interaction,
                                       const genetics::Catalogue& catalogue)
    : QDialog(parent), interaction_(interaction) {
    setObjectName(QStringLiteral("genetics.mutation_form"));
    setWindowTitle(QStringLiteral("Nova mutação"));
    setModal(true);
    setMinimumSize(560, 360);
    const DialogShell shell =
        create_dialog_shell(this, QStringLiteral("🧬 Nova mutação"),
                            QStringLiteral("Uma mutação que o catálogo de ") +
                                qs(catalogue.species) + QStringLiteral(" não lista."));
    auto* grid = new QGridLayout(shell.body);
    configure_form_grid(grid);
    name_ = new QLineEdit(shell.body);
    name_->setObjectName(QStringLiteral("genetics.mutation_form.name"));
    other_names_ = new QLineEdit(shell.body);
    other_names_->setObjectName(QStringLiteral("genetics.mutation_form.other_names"));
    other_names_->setPlaceholderText(QStringLiteral("separados por vírgulas"));
    locus_ = new QComboBox(shell.body);
    locus_->setObjectName(QStringLiteral("genetics.mutation_form.locus"));
    locus_->setEditable(true);
    std::set<std::string> loci;
    for (const genetics::Mutation& mutation : catalogue.mutations) {
        // Several mutations may share a locus. The folded name is the key, so spellings that fold
        // alike give one entry, shown as the first of them is written.
        if (loci.insert(genetics::fold_name(mutation.locus)).second) {
            locus_->addItem(qs(mutation.locus));
        }
    }
    // The first item added becomes the current one and puts its text in the field. Emptying it
    // makes the breeder choose; otherwise an untouched locus would pass the check in save().
    locus_->setEditText(QString());
    mode_ = new QComboBox(shell.body);
    mode_->setObjectName(QStringLiteral("genetics.mutation_form.mode"));
    for (const genetics::Mode mode : MODES) {
        mode_->addItem(qs(std::string(genetics::mode_text(mode))));
    }
    const std::pair<const char*, QWidget*> rows[] = {{"Nome", name_},
                                                     {"Outros nomes", other_names_},
                                                     {"Locus", locus_},
                                                     {"Modo de herança", mode_}};
    int row = 0;
    for (const auto& [label, field] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), shell.body), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    // After the loop the row number is one past the last field: with four fields the hint goes in
    // row 4 across both columns, and row 5 takes the spare height.
    grid->addWidget(tinted_label(shell.body,
                                 QStringLiteral("Um locus novo leva só esta mutação; num locus do "
                                                "catálogo, uma recessiva fica abaixo das outras e "
                                                "uma dominante acima."),
                                 "hint"),
                    row, 0, 1, 2);
    grid->setRowStretch(row + 1, 1);
    QFrame* bar = create_button_bar(shell.card);
    add_action_buttons(
        bar, [this] { save(); }, [this] { reject(); });
    bind_dialog_shortcuts(
        this, [this] { save(); }, [this] { reject(); }, name_);
}

void MutationFormDialog::save() {
    MutationInput input;
    input.name = genetics::trim(name_->text().toStdString());
    input.other_names = other_names_->text().toStdString();
    // Reads the edit text, so a new locus that is not in the list is taken as typed.
    input.locus = genetics::trim(locus_->currentText().toStdString());
    // With no current item the index is -1, which is raised to 0 and gives the first mode.
    input.mode = MODES[std::max(0, mode_->currentIndex())];
    // The dialog stays open with its fields as they were, so the breeder can complete them and
    // save again.
    if (input.name.empty() || input.locus.empty()) {
        show_error(interaction_, QStringLiteral("Validação"),
                   QStringLiteral("Indica o nome e o locus da mutação."), this);
        return;
    }
    result_ = std::move(input);
    accept();
}

}  // namespace plumaris::ui
