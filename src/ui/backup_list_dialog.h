#pragma once

#include <QDialog>
#include <filesystem>
#include <optional>
#include <vector>

#include "domain/backup/backup_service.h"

class QTreeView;

namespace plumaris::ui {

class RowTableModel;

// The archives of the backups folder, newest first, each with its date, its kind
// and what it holds, for choosing the one to restore when the program cannot
// open its register (the start-up boxes). "Repor" takes the row chosen.
class BackupListDialog : public QDialog {
  public:
    BackupListDialog(std::vector<ArchiveSummary> archives, QWidget* parent);

    // The archive of the chosen row, once the dialog was accepted.
    std::optional<std::filesystem::path> chosen() const;
    QTreeView& table() const { return *table_; }

  private:
    std::vector<ArchiveSummary> archives_;
    RowTableModel* model_ = nullptr;
    QTreeView* table_ = nullptr;
};

// The row of an archive: date, kind, birds, pairs, clutches, photos and documents.
QStringList backup_row_texts(const ArchiveSummary& archive);

}  // namespace plumaris::ui
