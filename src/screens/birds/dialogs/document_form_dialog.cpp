/*
 * Builds the modal form that asks for a document's type, date and note, and hands them over as an
 * optional DocumentInput. The constructor creates the three fields, refills them when an earlier
 * attempt is passed in, and wires the buttons and shortcuts to confirm() and cancel(). confirm()
 * stores the texts and accepts; cancel() empties the result and rejects, so a caller finds a value
 * only after a confirmed form.
 */
#include "screens/birds/dialogs/document_form_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "domain/birds/bird_files.h"
#include "ui/form_style.h"
#include "ui/text_labels.h"
#include "ui/window_state.h"

namespace plumaris::ui {

DocumentFormDialog::DocumentFormDialog(QWidget* parent, const QString& file_name,
                                       const std::optional<DocumentInput>& typed,
                                       Interaction* interaction)
    : QDialog(parent) {
    setObjectName(QStringLiteral("birds.document"));
    setWindowTitle(QStringLiteral("Documento da ave"));
    setModal(true);
    setMinimumSize(600, 300);
    attach_window_state(this, "bird_document_dialog", {}, QStringLiteral("640x320"), false);
    auto shell = create_dialog_shell(this, QStringLiteral("📄 Documento da ave"), file_name);
    auto* grid = new QGridLayout(shell.body);
    configure_form_grid(grid);
    type_ = new QComboBox(shell.body);
    type_->setObjectName(QStringLiteral("birds.document.type"));
    type_->addItems(choice_texts(bird_files::DOCUMENT_TYPES));
    date_ = new QLineEdit(shell.body);
    date_->setObjectName(QStringLiteral("birds.document.date"));
    date_->setPlaceholderText(QStringLiteral("AAAA-MM-DD"));
    note_ = new QLineEdit(shell.body);
    note_->setObjectName(QStringLiteral("birds.document.note"));
    if (typed) {
        // setCurrentText selects the entry with this text; a type that is not in the list leaves
        // the selection as it was.
        type_->setCurrentText(QString::fromStdString(typed->document_type));
        date_->setText(QString::fromStdString(typed->document_date));
        note_->setText(QString::fromStdString(typed->note));
        mark_typed_at_opening(this);
    }
    grid->addWidget(new QLabel(QStringLiteral("Tipo"), shell.body), 0, 0);
    grid->addWidget(type_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data"), shell.body), 1, 0);
    grid->addWidget(date_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nota"), shell.body), 2, 0);
    grid->addWidget(note_, 2, 1);
    grid->setRowStretch(3, 1);

    QFrame* bar = create_button_bar(shell.card);
    add_action_buttons(
        bar, [this] { confirm(); }, [this] { cancel(); });
    std::function<void()> on_cancel = [this] { cancel(); };
    // `interaction` may be null: the shortcut then cancels at once, without the discard question.
    if (interaction) {
        on_cancel = ask_before_discarding(this, *interaction, on_cancel);
    }
    bind_dialog_shortcuts(
        this, [this] { confirm(); }, on_cancel, type_);
}

void DocumentFormDialog::confirm() {
    // Filled before accept(), so whoever reacts to the dialog's end already finds the result. The
    // date is passed on as typed; its format is not checked here.
    result_ = DocumentInput{ss(type_->currentText()), ss(date_->text()), ss(note_->text())};
    accept();
}

void DocumentFormDialog::cancel() {
    result_.reset();
    reject();
}

}  // namespace plumaris::ui
