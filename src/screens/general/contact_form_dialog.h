#pragma once

#include <QDialog>
#include <map>
#include <optional>
#include <string>

#include "store/models/contact.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace plumaris::ui {

class Interaction;

// One contact's form: name, NIF (or a foreign tax number), address, postal
// code, town, telephone, e-mail, breeder number and notes. It returns what was
// typed; the contact service judges it after the dialog has closed.
class ContactFormDialog : public QDialog {
  public:
    ContactFormDialog(QWidget* parent, const QString& window_title, const Contact& shown,
                      Interaction& interaction);

    // Absent until saved; absent after a cancel.
    const std::optional<Contact>& result_contact() const { return result_; }

    void save();
    void cancel();

  private:
    void build_form(QWidget* body, const Contact& shown);
    QLineEdit* add_entry(QWidget* body, int row, const QString& label, const char* name,
                         const std::string& text);

    std::optional<std::int64_t> contact_id_;
    std::map<std::string, QLineEdit*> entries_;
    QCheckBox* foreign_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    std::optional<Contact> result_;
};

}  // namespace plumaris::ui
