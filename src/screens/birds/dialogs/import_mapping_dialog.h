#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "domain/import/bird_fields.h"

class QComboBox;

namespace plumaris::bird_import {
struct BirdFile;
}

namespace plumaris::ui {

class Interaction;

// The first step of "Importar aves": the file's first rows as they were read,
// and for each of its columns the bird's field it fills (guessed from its
// heading), which the breeder may change or leave out.
class ImportMappingDialog : public QDialog {
  public:
    ImportMappingDialog(QWidget* parent, const bird_import::BirdFile& file,
                        const QString& file_name, const bird_import::ColumnMapping& mapping,
                        Interaction* interaction);

    // The choice of every column, once accepted.
    const std::optional<bird_import::ColumnMapping>& result() const { return result_; }
    // The choice as the lists stand.
    bird_import::ColumnMapping mapping() const;
    // The list of the column (object name "birds.import.column.<n>", from 1).
    QComboBox* column_choice(std::size_t column) const { return choices_.at(column); }

    void confirm();
    void cancel();

  private:
    QWidget* build_preview(QWidget* parent, const bird_import::BirdFile& file);
    QWidget* build_choices(QWidget* parent, const bird_import::BirdFile& file,
                           const bird_import::ColumnMapping& mapping);

    std::vector<QComboBox*> choices_;
    std::optional<bird_import::ColumnMapping> result_;
};

// "Ficheiro CSV · separador ; · UTF-8 com BOM · 1,204 linhas" or
// "Folha «Aves» de 2 · 1,204 linhas": what was read, for the breeder to check.
QString file_summary(const bird_import::BirdFile& file);

}  // namespace plumaris::ui
