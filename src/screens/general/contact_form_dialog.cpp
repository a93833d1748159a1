/*
 * Shows one contact in a modal form and, on save, builds a new Contact from the widgets. The
 * constructor fills the form through build_form and add_entry, which files each line edit in
 * entries_ under the key that save later reads it by. Both save and cancel end the dialog: the
 * first leaves the contact in result_, the second empties it. No field is checked here, so a blank
 * name is returned like any other text.
 */
#include "screens/general/contact_form_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/application.h"
#include "ui/flat_widgets.h"
#include "ui/form_style.h"
#include "ui/text_labels.h"
#include "ui/window_state.h"

namespace plumaris::ui {

namespace {

void set_width(QWidget* field, int chars) {
    field->setFixedWidth(char_width(field, chars) + 14);
}

}  // namespace

// The id has no field on the form, so it is kept aside for save to put back; for a new contact it
// is absent and stays so.
ContactFormDialog::ContactFormDialog(QWidget* parent, const QString& window_title,
                                     const Contact& shown, Interaction& interaction)
    : QDialog(parent), contact_id_(shown.id) {
    setObjectName(QStringLiteral("geral.contact_dialog"));
    setWindowTitle(window_title);
    setModal(true);
    setSizeGripEnabled(true);
    setMinimumSize(760, 560);
    attach_window_state(this, "contact_dialog", {}, QStringLiteral("860x680"), false);

    DialogShell shell = create_dialog_shell(
        this, QStringLiteral("👤 Contacto"),
        QStringLiteral("Quem compra, vende ou cede aves: os dados que as declarações usam."));
    // The form has to be built before the shortcuts are bound: they take the name entry, and
    // entries_.at throws while that key is missing.
    build_form(create_scrollable_body(shell.body).inner, shown);

    QFrame* bar = create_button_bar(shell.card);
    add_action_buttons(
        bar, [this] { save(); }, [this] { cancel(); });
    bind_dialog_shortcuts(
        this, [this] { save(); }, ask_before_discarding(this, interaction, [this] { cancel(); }),
        entries_.at("name"));
}

// The body must already have a grid layout, since the cast is unchecked; build_form installs it
// first. Each name must be unique, because a repeated one would replace the earlier entry in
// entries_ and save would no longer read it. The entry is returned so that the caller can adjust
// it further.
QLineEdit* ContactFormDialog::add_entry(QWidget* body, int row, const QString& label,
                                        const char* name, const std::string& text) {
    auto* grid = static_cast<QGridLayout*>(body->layout());
    grid->addWidget(new QLabel(label, body), row, 0);
    auto* entry = new QLineEdit(qs(text), body);
    entry->setObjectName(QStringLiteral("geral.contact.%1").arg(QLatin1String(name)));
    set_width(entry, 42);
    grid->addWidget(entry, row, 1, Qt::AlignLeft);
    entries_[name] = entry;
    return entry;
}

void ContactFormDialog::build_form(QWidget* body, const Contact& shown) {
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    configure_form_grid(grid);

    add_entry(body, 0, QStringLiteral("Nome *"), "name", shown.name);
    add_entry(body, 1, QStringLiteral("NIF"), "nif", shown.nif);
    // The check box and the notes are not line edits, so they are kept in members of their own
    // instead of entries_.
    foreign_ =
        new QCheckBox(QStringLiteral("Contacto estrangeiro (número fiscal de outro país)"), body);
    foreign_->setObjectName(QStringLiteral("geral.contact.is_foreign"));
    foreign_->setChecked(shown.is_foreign);
    grid->addWidget(foreign_, 2, 1);
    add_entry(body, 3, QStringLiteral("Morada"), "address", shown.address);
    QLineEdit* postal =
        add_entry(body, 4, QStringLiteral("Código postal"), "postal_code", shown.postal_code);
    // The placeholder is only a hint, not an input mask: a foreign postal code can be typed as it
    // is.
    postal->setPlaceholderText(QStringLiteral("NNNN-NNN"));
    // Replaces the 42-character width that add_entry has just set.
    set_width(postal, 14);
    add_entry(body, 5, QStringLiteral("Localidade"), "town", shown.town);
    add_entry(body, 6, QStringLiteral("Telefone"), "phone", shown.phone);
    add_entry(body, 7, QStringLiteral("E-mail"), "email", shown.email);
    add_entry(body, 8, QStringLiteral("Nº de criador"), "breeder_number", shown.breeder_number)
        ->setPlaceholderText(QStringLiteral("Federação (STAM) ou ICNF"));

    grid->addWidget(new QLabel(QStringLiteral("Notas"), body), 9, 0, Qt::AlignTop);
    notes_ = new QPlainTextEdit(qs(shown.notes), body);
    notes_->setObjectName(QStringLiteral("geral.contact.notes"));
    // Tab moves on to the next widget instead of putting a tab character in the notes.
    notes_->setTabChangesFocus(true);
    set_width(notes_, 42);
    notes_->setFixedHeight(90);
    grid->addWidget(notes_, 9, 1, Qt::AlignLeft);
    // Row 10 holds nothing and takes the spare height, which keeps the fields together at the top
    // when the dialog grows.
    grid->setRowStretch(10, 1);
}

// The keys read here must match those given in build_form, as at() throws on an unknown one. Texts
// are trimmed, so "  Ana " becomes "Ana" and a field of blanks becomes empty.
void ContactFormDialog::save() {
    Contact contact;
    contact.id = contact_id_;
    const auto text = [this](const char* name) {
        return entries_.at(name)->text().trimmed().toStdString();
    };
    contact.name = text("name");
    contact.nif = text("nif");
    contact.is_foreign = foreign_->isChecked();
    contact.address = text("address");
    contact.postal_code = text("postal_code");
    contact.town = text("town");
    contact.phone = text("phone");
    contact.email = text("email");
    contact.breeder_number = text("breeder_number");
    contact.notes = notes_->toPlainText().trimmed().toStdString();
    // Stored before accept, so the contact is already there for whoever reacts to the dialog's
    // end.
    result_ = std::move(contact);
    accept();
}

void ContactFormDialog::cancel() {
    result_.reset();
    reject();
}

}  // namespace plumaris::ui
