#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/models/bird_papers.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace plumaris::ui {

class Interaction;

// A contact the form offers as seller or buyer.
struct ContactChoice {
    std::int64_t id = 0;
    QString label;
};

// What the form returns: the bird's papers and its species' annex.
struct PapersForm {
    BirdPapers papers;
    std::string species_annex;
};

// A bird's legal data ("📄 Dados legais"): seller and buyer among the contacts,
// origin code, document, microchip, the real dates of its arrival and exit and
// an exit's destination, an escape, and the species' CITES/EU annex. The
// services judge what was typed after the dialog has closed.
class BirdPapersDialog : public QDialog {
  public:
    BirdPapersDialog(QWidget* parent, const QString& bird_label, const PapersForm& shown,
                     std::vector<ContactChoice> contacts, Interaction& interaction);

    const std::optional<PapersForm>& result_form() const { return result_; }

    void save();
    void cancel();

  private:
    void build_form(QWidget* body, const PapersForm& shown);
    QComboBox* add_contact_choice(QWidget* body, int row, const QString& label, const char* name,
                                  const std::optional<std::int64_t>& chosen);
    QLineEdit* add_entry(QWidget* body, int row, const QString& label, const char* name,
                         const std::string& text, bool date = false);

    std::int64_t bird_id_;
    std::vector<ContactChoice> contacts_;
    QComboBox* seller_ = nullptr;
    QComboBox* buyer_ = nullptr;
    QComboBox* origin_code_ = nullptr;
    QComboBox* annex_ = nullptr;
    QLineEdit* document_ = nullptr;
    QLineEdit* microchip_ = nullptr;
    QLineEdit* entry_date_ = nullptr;
    QLineEdit* exit_date_ = nullptr;
    QLineEdit* destination_ = nullptr;
    QCheckBox* escaped_ = nullptr;
    std::optional<PapersForm> result_;
};

}  // namespace plumaris::ui
