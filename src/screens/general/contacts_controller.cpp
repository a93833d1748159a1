/*
 * Connects the contacts page to the contact service. The page's hooks start each operation, and
 * the list is read again when the search text changes or CONTACT_CHANGED arrives; the operations
 * do not refresh it themselves. Creating and editing share ask_contact, which run_form uses to
 * show the form, while a second function does the storing. Editing and removing start from the
 * selected row and read the stored contact before going on.
 */
#include "screens/general/contacts_controller.h"

#include "app/app_context.h"
#include "domain/contacts/contact_service.h"
#include "screens/general/contact_form_dialog.h"
#include "screens/general/contacts_page.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "ui/actions.h"
#include "ui/event_links.h"
#include "ui/feedback.h"
#include "ui/form_style.h"
#include "ui/interaction.h"
#include "ui/statusbar.h"
#include "ui/text_labels.h"

namespace plumaris::ui {

ContactsController::ContactsController(ContactsPage& page, AppContext& context,
                                       StatusBar& statusbar, Interaction& interaction)
    : page_(page), context_(context), statusbar_(statusbar), interaction_(interaction) {
    setObjectName(QStringLiteral("geral.contacts_controller"));
    subscribe(context_.event_bus(), events::CONTACT_CHANGED, this,
              [this](const EventPayload&) { refresh(); });
    // These hooks capture the controller, so the page must not raise them after it is gone.
    page_.on_search_changed = [this] { refresh(); };
    page_.on_new = [this] { new_contact(); };
    page_.on_edit = [this] { edit_contact(); };
    page_.on_delete = [this] { delete_contact(); };
    // No event announces the contacts that already exist, so the first list is read here.
    refresh();
}

// The current search text goes into every read, so a changed contact does not undo the filter.
void ContactsController::refresh() {
    page_.set_contacts(context_.contact_service().list_contacts(page_.search_text().toStdString()));
}

std::optional<Contact> ContactsController::ask_contact(const QString& title, const Contact& shown,
                                                       bool typed_before) {
    ContactFormDialog dialog(&page_, title, shown, interaction_);
    if (typed_before) {  // opened again after a refused save: what it holds was typed
        mark_typed_at_opening(&dialog);
    }
    if (interaction_.run_dialog(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    // The dialog hands out a reference to its own member; returning by value copies the contact
    // before the dialog is destroyed.
    return dialog.result_contact();
}

void ContactsController::new_contact() {
    // Filled by the storing function below, because the result of run_form only tells whether the
    // save went through.
    std::optional<Contact> created;
    const bool saved = run_form<Contact>(
        interaction_, &page_,
        [&](const std::optional<Contact>& typed) {
            // The first opening has nothing typed and shows a blank contact; a later one shows
            // what was typed.
            return ask_contact(QStringLiteral("Novo contacto"), typed.value_or(Contact{}),
                               typed.has_value());
        },
        [&](const Contact& typed) { created = context_.contact_service().create_contact(typed); });
    if (saved && created) {
        // Selection works on the rows the page holds, and only refresh puts them there, so the new
        // contact must have been listed by this point.
        page_.select_contact(*created->id);
        statusbar_.set_text(QStringLiteral("Contacto criado: %1").arg(qs(created->name)));
    }
}

// An empty result means the user has already been told, so callers just return.
std::optional<std::int64_t> ContactsController::selected_or_warn() {
    const auto selected = page_.selected_contact();
    if (!selected) {
        show_warning(interaction_, QStringLiteral("Contactos"),
                     QStringLiteral("Seleciona um contacto."), &page_);
    }
    return selected;
}

void ContactsController::edit_contact() {
    const auto id = selected_or_warn();
    if (!id) {
        return;
    }
    // The table shows only some of the fields; the whole record, notes included, is needed to fill
    // the form.
    const auto stored = run_query(interaction_, &page_,
                                  [&] { return context_.contact_service().get_contact(*id); });
    if (!stored) {
        return;
    }
    std::string name;
    const bool saved = run_form<Contact>(
        interaction_, &page_,
        [&](const std::optional<Contact>& typed) {
            // Once something was typed it wins over the stored record, so reopening the form does
            // not throw the edits away.
            return ask_contact(QStringLiteral("Editar contacto"), typed.value_or(*stored),
                               typed.has_value());
        },
        [&](const Contact& typed) {
            // The name is taken from the contact the service returns, so the status bar shows it
            // as the service gives it back, not as typed.
            name = context_.contact_service().update_contact(*id, typed).name;
        });
    if (saved) {
        statusbar_.set_text(QStringLiteral("Contacto atualizado: %1").arg(qs(name)));
    }
}

void ContactsController::delete_contact() {
    const auto id = selected_or_warn();
    if (!id) {
        return;
    }
    // Read before the removal because the name is needed twice: in the question, and in the status
    // text once the contact is gone.
    const auto stored = run_query(interaction_, &page_,
                                  [&] { return context_.contact_service().get_contact(*id); });
    if (!stored) {
        return;
    }
    if (!ask_confirm(interaction_,
                     QStringLiteral("Queres remover o contacto \"%1\"?").arg(qs(stored->name)),
                     {.title = QStringLiteral("Remover contacto"),
                      .parent = &page_,
                      .destroys_data = true})) {
        return;
    }
    if (run_action(interaction_, &page_, [&] { context_.contact_service().delete_contact(*id); })) {
        statusbar_.set_text(QStringLiteral("Contacto removido: %1").arg(qs(stored->name)));
    }
}

}  // namespace plumaris::ui
