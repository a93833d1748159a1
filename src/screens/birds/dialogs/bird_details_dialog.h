#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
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

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class WrapLayout;

class Interaction;
class PhotoPreview;
class RowTableModel;
class StatusBar;

// The bird's record ("Ficha individual da ave"): its data, relations,
// counts, breeding history, timeline and photo, with the quick actions. A
// relative opens in the same window, so a family can be walked through.
class BirdDetailsDialog : public QDialog {
  public:
    // Loads the bird at once; when it does not exist the error is shown and
    // loaded() is false.
    BirdDetailsDialog(QWidget* parent, AppContext& context, Interaction& interaction,
                      std::int64_t bird_id, StatusBar* statusbar = nullptr);

    bool loaded() const { return loaded_; }
    std::int64_t bird_id() const { return bird_id_; }
    const std::optional<birds::BirdRecord>& record() const { return record_; }

    // Shows that bird (a relative, or the same one again). A bird that is gone
    // closes the record with "Ave não encontrada.".
    void load(std::int64_t bird_id);
    void reload() { load(bird_id_); }

    void edit_bird();
    void open_genealogy();
    void save_pedigree();
    void create_pair();
    void open_pair();
    void new_clutch();
    void mark_sale();
    void mark_death();
    void open_father();
    void open_mother();
    void open_current_partner();
    void open_photo();

  private:
    void build_top_row(QVBoxLayout* outer);
    QWidget* build_left_column();
    QWidget* build_right_column();
    QWidget* build_data_group(QWidget* parent);
    QWidget* build_summary_group(QWidget* parent);
    QWidget* build_relations_group(QWidget* parent);
    QWidget* build_timeline_group(QWidget* parent);
    QWidget* build_photo_group(QWidget* parent);
    QPushButton* add_button(QWidget* parent, const char* text, const char* name,
                            void (BirdDetailsDialog::*action)());
    QListWidget* add_relative_list(QGridLayout* grid, int column, const QString& heading,
                                   const char* name);

    void fill(const birds::BirdRecord& record);
    void fill_data_lines(const std::vector<birds::DataLine>& lines);
    // A new block of its own for a long data line.
    QGridLayout* long_block();
    void fill_badge(const birds::Badge& badge);
    void fill_actions(const birds::RecordActions& actions);
    void fill_counts(const birds::BirdRecord& record);
    void fill_lists(const birds::BirdRecord& record);
    void fill_tables(const birds::BirdRecord& record);
    void fill_photo(const Bird& bird);
    // The stored bird again before a quick action; a bird that is gone closes the record.
    std::optional<Bird> current_bird();
    // Closes the record, then asks for the module (and, with a pair, its clutches).
    void leave_for(const char* module, std::optional<std::int64_t> pair_id = std::nullopt);
    void report(const QString& text);
    void close_record();

    AppContext& context_;
    Interaction& interaction_;
    StatusBar* statusbar_;
    std::int64_t bird_id_;
    bool loaded_ = false;
    std::optional<birds::BirdRecord> record_;
    std::optional<std::int64_t> father_id_;
    std::optional<std::int64_t> mother_id_;
    std::optional<std::int64_t> partner_id_;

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
