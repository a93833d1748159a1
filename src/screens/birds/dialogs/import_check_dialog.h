#pragma once

#include <QDialog>
#include <functional>

class QPushButton;

namespace plumaris::bird_import {
struct ImportCheck;
}

namespace plumaris::ui {

// The second step of "Importar aves": what the check of every row found, the
// refused lines with their reasons (which the breeder may save as a CSV file to
// correct them), and the import of the ready rows, which nothing is written
// before.
class ImportCheckDialog : public QDialog {
  public:
    ImportCheckDialog(QWidget* parent, const bird_import::ImportCheck& check);

    // Set by the caller: saves the refused lines ("📄 Guardar linhas recusadas…").
    std::function<void()> on_export_refused;

    QPushButton* import_button() const { return import_; }
    QPushButton* export_button() const { return export_; }

  private:
    QPushButton* import_ = nullptr;
    QPushButton* export_ = nullptr;
};

}  // namespace plumaris::ui
