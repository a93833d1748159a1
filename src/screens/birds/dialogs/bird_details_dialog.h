#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "domain/birds/bird_record.h"

class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;
class QVBoxLayout;

namespace plumaris::ui {

class WrapLayout;
class PhotoPreview;
class RowTableModel;

// The bird's record ("Ficha individual da ave"): its data, relations,
// counts, breeding history, timeline and photo, with the quick actions. It lays
// out and shows a record; its controller (bird_details_controller.h) reads the
// bird and carries out the actions. A relative opens in the same window, so a
// family can be walked through.
class BirdDetailsDialog : public QDialog {
  public:
    explicit BirdDetailsDialog(QWidget* parent);

    // The buttons of the record, in the order of its rows.
    std::function<void()> on_edit;
    std::function<void()> on_genealogy;
    std::function<void()> on_pedigree;
    std::function<void()> on_create_pair;
    std::function<void()> on_open_pair;
    std::function<void()> on_new_clutch;
    std::function<void()> on_mark_sale;
    std::function<void()> on_mark_death;
    std::function<void()> on_papers;
    std::function<void()> on_refresh;
    std::function<void()> on_open_father;
    std::function<void()> on_open_mother;
    std::function<void()> on_open_partner;
    std::function<void()> on_open_photo;
    std::function<void()> on_open_files;
    // A double click (or Return) on a child, sibling or partner.
    std::function<void(std::int64_t bird_id)> on_open_relative;

    void show_record(const birds::BirdRecord& record);
    void close_record();

    // Whether a bird is shown, and which.
    bool loaded() const { return bird_id_.has_value(); }
    std::int64_t bird_id() const { return bird_id_.value_or(0); }

  private:
    using Callback = std::function<void()> BirdDetailsDialog::*;

    void build_top_row(QVBoxLayout* outer);
    QWidget* build_left_column();
    QWidget* build_right_column();
    QWidget* build_data_group(QWidget* parent);
    QWidget* build_summary_group(QWidget* parent);
    QWidget* build_relations_group(QWidget* parent);
    QWidget* build_timeline_group(QWidget* parent);
    QWidget* build_photo_group(QWidget* parent);
    QPushButton* add_button(QWidget* parent, const char* text, const char* name, Callback callback);
    QListWidget* add_relative_list(QGridLayout* grid, int column, const QString& heading,
                                   const char* name);

    void fill_data_lines(const std::vector<birds::DataLine>& lines);
    // A new block of its own for a long data line.
    QGridLayout* long_block();
    void fill_badge(const birds::Badge& badge);
    void fill_actions(const birds::RecordActions& actions);
    void fill_counts(const birds::BirdRecord& record);
    void fill_lists(const birds::BirdRecord& record);
    void fill_tables(const birds::BirdRecord& record);
    void fill_photo(const Bird& bird);

    std::optional<std::int64_t> bird_id_;

    QLabel* badge_ = nullptr;
    std::map<std::string, QPushButton*> buttons_;
    // The short data lines in three columns, the long ones (parents, partner,
    // notes) side by side below them: the lists and tables under them get the
    // height.
    std::array<QGridLayout*, 3> short_lines_{};  // one per column: a line that wraps
                                                 // lengthens its own column only
    WrapLayout* long_lines_ = nullptr;           // one block per line
    int short_count_ = 0;
    int long_count_ = 0;
    std::map<std::string, QLabel*> data_values_;
    std::map<std::string, QLabel*> counts_;
    QLabel* summary_ = nullptr;
    QListWidget* children_ = nullptr;
    QListWidget* siblings_ = nullptr;
    QListWidget* partners_ = nullptr;
    RowTableModel* timeline_model_ = nullptr;
    RowTableModel* history_model_ = nullptr;
    PhotoPreview* photo_ = nullptr;
    QLabel* photo_path_ = nullptr;
};

}  // namespace plumaris::ui
