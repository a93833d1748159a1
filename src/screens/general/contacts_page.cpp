/*
 * Lays out a search field, action buttons, a table of contacts and a count. User actions leave
 * through the hooks, and data comes in through set_contacts, which replaces all the rows and tries
 * to keep the selection. The page does no filtering: typing raises on_search_changed, and whoever
 * answers it reads search_text and hands back a new list.
 */
#include "screens/general/contacts_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "screens/general/general_widgets.h"
#include "ui/application.h"
#include "ui/row_table_model.h"
#include "ui/scroll_utils.h"
#include "ui/text_labels.h"
#include "ui/theme.h"
#include "ui/view_hooks.h"

namespace plumaris::ui {

namespace {

// The order here must match the order of the cells in set_contacts: a column added or moved in one
// place has to change in the other too, or values appear under the wrong heading.
QList<TableColumn> columns() {
    return {
        {QStringLiteral("Nome"), 240},       {QStringLiteral("NIF"), 110, Qt::AlignLeft, true},
        {QStringLiteral("Localidade"), 150}, {QStringLiteral("Telefone"), 120},
        {QStringLiteral("E-mail"), 200},     {QStringLiteral("Nº de criador"), 130},
    };
}

// Only 1 takes the singular; an empty list reads "0 contactos".
QString count_text(std::size_t count) {
    return count == 1 ? QStringLiteral("1 contacto") : QStringLiteral("%1 contactos").arg(count);
}

}  // namespace

ContactsPage::ContactsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("geral.contacts_page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    layout->addWidget(geral::make_label(this, QStringLiteral("👥 Contactos"), 18, true, "heading"));
    QLabel* note = geral::make_label(
        this,
        QStringLiteral("Compradores, vendedores e outros criadores de todas as espécies: os "
                       "dados que as declarações de cedência e o registo de movimentos usam."),
        10, false, "note");
    note->setWordWrap(true);  // the page never scrolls sideways at the window's smallest
    layout->addWidget(note);
    layout->addWidget(build_bar());

    model_ = new RowTableModel(columns(), this);
    table_ = make_table(this, model_, QStringLiteral("geral.contacts.table"));
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    bind_mousewheel(table_);
    // Raises the same hook as the edit button. The hook carries no row, so its receiver works from
    // the selection, which the first press of the double click has set.
    connect(table_, &QTreeView::doubleClicked, this,
            guarded(this, [this](const QModelIndex& index) {
                if (index.isValid()) {
                    raise_hook(on_edit);
                }
            }));
    // The stretch factor gives the table the spare height, while the heading, bar and count keep
    // their own.
    layout->addWidget(table_, 1);

    count_ = geral::make_label(this, count_text(0), 10, false, "note");
    count_->setObjectName(QStringLiteral("geral.contacts.count"));
    layout->addWidget(count_);
}

QWidget* ContactsPage::build_bar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Pesquisar"), bar));
    search_ = new QLineEdit(bar);
    search_->setObjectName(QStringLiteral("geral.contacts.search"));
    search_->setPlaceholderText(QStringLiteral("Nome, NIF, localidade, telefone, e-mail..."));
    search_->setMinimumWidth(char_width(search_, 26));
    // Signal textEdited fires for the user's typing only, so setting the text from code would not
    // start a search.
    connect(search_, &QLineEdit::textEdited, this,
            guarded(this, [this] { raise_hook(on_search_changed); }));
    row->addWidget(search_);
    // The hook is taken by reference because it is still empty while the page is being built. Each
    // click looks at the member as it is then; a copy made here would stay empty after the
    // controller assigns its function. The reference holds because the hooks are members of the
    // page, which is also the context of the connection.
    const auto add = [&](const QString& text, const char* name, std::function<void()>& hook,
                         const char* role) {
        auto* button = new QPushButton(text, bar);
        button->setObjectName(QLatin1String(name));
        if (role) {
            set_role(button, role);
        }
        connect(button, &QPushButton::clicked, this, guarded(this, [&hook] { raise_hook(hook); }));
        row->addWidget(button);
    };
    add(QStringLiteral("➕ Novo contacto"), "geral.contacts.new", on_new, "primary");
    add(QStringLiteral("✏️ Editar"), "geral.contacts.edit", on_edit, nullptr);
    add(QStringLiteral("🗑️ Remover"), "geral.contacts.delete", on_delete, "danger");
    row->addStretch(1);
    return bar;
}

void ContactsPage::set_contacts(const std::vector<Contact>& contacts) {
    std::vector<TableRow> rows;
    rows.reserve(contacts.size());
    for (const Contact& contact : contacts) {
        QString nif = qs(contact.nif);
        // The mark needs a number to stand beside: a foreign contact with "X123" shows "X123
        // (estrangeiro)", while one without a number keeps an empty cell.
        if (contact.is_foreign && !nif.isEmpty()) {
            nif += QStringLiteral(" (estrangeiro)");
        }
        // The id travels with the row so that a selection can be turned back into a contact; a
        // contact without one gets 0.
        rows.push_back({contact.id.value_or(0),
                        {qs(contact.name), nif, qs(contact.town), qs(contact.phone),
                         qs(contact.email), qs(contact.breeder_number)},
                        {}});
    }
    // Read before set_rows replaces the rows the selection refers to. It is kept as a contact id,
    // not a row number, so the same contact is selected again even if the new list puts it
    // elsewhere.
    const auto kept = selected_contact();
    model_->set_rows(std::move(rows));
    if (kept) {
        select_id(table_, *kept);
    }
    // Counts the contacts handed in, so during a search it gives the number of matches, not of all
    // contacts.
    count_->setText(count_text(contacts.size()));
}

// With the blanks trimmed, a field holding only spaces counts as no search text.
QString ContactsPage::search_text() const {
    return search_->text().trimmed();
}

std::optional<std::int64_t> ContactsPage::selected_contact() const {
    return selected_id(table_);
}

void ContactsPage::select_contact(std::int64_t contact_id) {
    select_id(table_, contact_id);
}

}  // namespace plumaris::ui
