#pragma once

#include <QObject>
#include <optional>

#include "store/models/contact.h"

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class ContactsPage;
class Interaction;
class StatusBar;

// The "Contactos" page's operations: the list read again on every change of a
// contact, and the forms that add and change one, and its removal.
class ContactsController : public QObject {
  public:
    ContactsController(ContactsPage& page, AppContext& context, StatusBar& statusbar,
                       Interaction& interaction);

    void refresh();
    void new_contact();
    void edit_contact();
    void delete_contact();

  private:
    // Opens the form (again, with what was typed, after a refused save).
    std::optional<Contact> ask_contact(const QString& title, const Contact& shown,
                                       bool typed_before);
    std::optional<std::int64_t> selected_or_warn();

    ContactsPage& page_;
    AppContext& context_;
    StatusBar& statusbar_;
    Interaction& interaction_;
};

}  // namespace plumaris::ui
