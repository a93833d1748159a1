#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "store/models/contact.h"

class QLabel;
class QLineEdit;
class QTreeView;

namespace plumaris::ui {

class RowTableModel;

// The "Contactos" page of the "Geral" tab: the breeder's buyers, sellers and
// other breeders, with a search and the buttons that add, change and remove
// one. The controller fills it and answers its hooks.
class ContactsPage : public QWidget {
  public:
    explicit ContactsPage(QWidget* parent);

    void set_contacts(const std::vector<Contact>& contacts);
    QString search_text() const;
    std::optional<std::int64_t> selected_contact() const;
    void select_contact(std::int64_t contact_id);

    std::function<void()> on_search_changed;
    std::function<void()> on_new;
    std::function<void()> on_edit;
    std::function<void()> on_delete;

  private:
    QWidget* build_bar();

    QLineEdit* search_ = nullptr;
    RowTableModel* model_ = nullptr;
    QTreeView* table_ = nullptr;
    QLabel* count_ = nullptr;
};

}  // namespace plumaris::ui
