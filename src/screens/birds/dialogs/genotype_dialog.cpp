/*
 * Edits a bird's genotype over a species' catalogue and hands it over only once it passes a check.
 * The dialog keeps its own copy of the catalogue and of the sex; save() runs the calculator over
 * what the editor holds, and either shows the error and stays open or stores the result and
 * accepts. Adding a mutation replaces the catalogue copy and reloads the editor, and the caller
 * can then fetch the new catalogue from the dialog.
 */
#include "screens/birds/dialogs/genotype_dialog.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "domain/genetics/calculator.h"
#include "ui/feedback.h"
#include "ui/flat_widgets.h"
#include "ui/form_style.h"
#include "ui/genetics/genotype_editor.h"
#include "ui/interaction.h"
#include "ui/text_labels.h"
#include "ui/theme.h"

namespace plumaris::ui {

GenotypeDialog::GenotypeDialog(QWidget* parent, Interaction& interaction,
                               const genetics::Catalogue& catalogue,
                               const genetics::Genotype& initial, const std::string& sex,
                               const std::string& from_parents, AddMutation add_mutation)
    : QDialog(parent),
      interaction_(interaction),
      catalogue_(catalogue),
      sex_(sex),
      add_mutation_(std::move(add_mutation)) {
    setObjectName(QStringLiteral("birds.genotype_form"));
    setWindowTitle(QStringLiteral("Genótipo da ave"));
    setModal(true);
    setSizeGripEnabled(true);
    setMinimumSize(640, 520);
    const DialogShell shell = create_dialog_shell(
        this, QStringLiteral("🧬 Genótipo da ave"),
        QStringLiteral("Para cada mutação de ") + qs(catalogue_.species) +
            QStringLiteral(": visual, portador, possível portador (com a probabilidade) ou nada."));
    const ScrollableBody body = create_scrollable_body(shell.body);
    auto* column = new QVBoxLayout(body.inner);
    column->setContentsMargins(0, 0, 12, 0);
    if (!from_parents.empty()) {
        auto* hint =
            tinted_label(body.inner, QStringLiteral("Pelos pais: ") + qs(from_parents), "info");
        hint->setObjectName(QStringLiteral("birds.genotype_form.from_parents"));
        hint->setWordWrap(true);
        column->addWidget(hint);
        column->addSpacing(6);
    }
    editor_ = new GenotypeEditor(body.inner, QStringLiteral("birds.genotype"));
    editor_->set_catalogue(catalogue_);
    editor_->set_genotype(initial);
    column->addWidget(editor_);
    column->addStretch(1);
    QFrame* bar = create_button_bar(shell.card);
    // The button exists only when the caller supplied a callback. add_new_mutation() calls it
    // without a test of its own, so it must not be run on a dialog made without one.
    if (add_mutation_) {
        QPushButton* add =
            make_flat_button(bar, QStringLiteral("➕ Nova mutação"), FlatKind::Secondary,
                             std::nullopt, [this] { add_new_mutation(); });
        add->setObjectName(QStringLiteral("birds.genotype_form.add_mutation"));
        bar->layout()->addWidget(add);
    }
    add_action_buttons(
        bar, [this] { save(); }, [this] { cancel(); });
    bind_dialog_shortcuts(
        this, [this] { save(); }, [this] { cancel(); });
}

void GenotypeDialog::save() {
    const genetics::Genotype genotype = editor_->genotype();
    try {
        // Uses the current copy of the catalogue, so a mutation added in this dialog is known to
        // the check. A refusal arrives as an exception.
        genetics::Calculator(catalogue_).check(genotype, genetics::sex_from_code(sex_));
    } catch (const genetics::GenotypeError& error) {
        show_error(interaction_, QStringLiteral("Validação"), QString::fromUtf8(error.what()),
                   this);
        // Leaves before accept(), so the form stays open with what was set.
        return;
    }
    result_ = genotype;
    accept();
}

void GenotypeDialog::add_new_mutation() {
    MutationFormDialog form(this, interaction_, catalogue_);
    interaction_.run_dialog(form);
    if (!form.result()) {
        return;
    }
    std::optional<genetics::Catalogue> changed = add_mutation_(*form.result());
    if (!changed) {
        return;
    }
    // Read before the editor gets the new catalogue and put back afterwards, so the choices
    // survive the change.
    const genetics::Genotype kept = editor_->genotype();
    catalogue_ = std::move(*changed);
    // Stays true after a later cancel(), which resets only the genotype: the mutation has already
    // gone through the callback by then.
    catalogue_changed_ = true;
    editor_->set_catalogue(catalogue_);
    editor_->set_genotype(kept);
}

void GenotypeDialog::cancel() {
    result_.reset();
    reject();
}

}  // namespace plumaris::ui
