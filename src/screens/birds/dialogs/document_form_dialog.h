#pragma once

#include <QDialog>
#include <optional>

#include "domain/birds/bird_file_service.h"

class QComboBox;
class QLineEdit;

namespace plumaris::ui {

class Interaction;

// What a document added to a bird is: its type, its date and a note.
class DocumentFormDialog : public QDialog {
  public:
    // `typed`: what was typed before a refused save.
    DocumentFormDialog(QWidget* parent, const QString& file_name,
                       const std::optional<DocumentInput>& typed, Interaction* interaction);

    const std::optional<DocumentInput>& result() const { return result_; }
    void confirm();
    void cancel();

  private:
    QComboBox* type_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* note_ = nullptr;
    std::optional<DocumentInput> result_;
};

}  // namespace plumaris::ui
