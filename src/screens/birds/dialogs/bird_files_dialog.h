#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeView;

namespace plumaris::ui {

class PhotoPreview;
class RowTableModel;
struct TableRow;

// A bird's photos and documents ("Fotos e documentos"): the list of them, the
// selected photo shown beside it, and the buttons that add, open, remove them
// and choose the main photo. It lays out and reports; its controller
// (bird_files_controller.h) reads and writes.
class BirdFilesDialog : public QDialog {
  public:
    explicit BirdFilesDialog(QWidget* parent);

    std::function<void()> on_add_photo;
    std::function<void()> on_add_document;
    std::function<void()> on_open;
    std::function<void()> on_set_main;
    std::function<void()> on_remove;
    std::function<void()> on_selection_changed;

    void set_heading(const QString& text);
    void set_rows(std::vector<TableRow> rows);
    std::optional<std::int64_t> selected_id() const;
    void select(std::int64_t file_id);
    // The picture of the selected photo, or the notice that none is chosen.
    void show_picture(const QString& path);
    // "Foto principal" only for a photo that is not the main one already.
    void set_actions(bool selected, bool can_be_main);
    RowTableModel& model() const { return *model_; }

  private:
    QLabel* heading_ = nullptr;
    RowTableModel* model_ = nullptr;
    QTreeView* table_ = nullptr;
    PhotoPreview* preview_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* main_ = nullptr;
    QPushButton* remove_ = nullptr;
};

}  // namespace plumaris::ui
