#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "ui/module_registry.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace plumaris::ui {

class CalendarGroup;
class ElidedLabel;

// The settings page: renaming the current species, backups, the CSV and Excel exports and the
// newest log. It only shows what it is told and raises one callback per button.
class SettingsView : public QWidget, public CurrentSpeciesDisplay {
  public:
    explicit SettingsView(QWidget* parent);

    // With a name: shows it and enables renaming; without: "Geral", renaming disabled.
    void set_current_collection_name(const std::optional<QString>& name) override;
    // Above the export buttons: the species they write, or that there is none.
    void set_export_species_name(const std::optional<QString>& name) override;
    // An empty name shows "(sem logs)", an empty text "Sem logs para mostrar.";
    // the view scrolls to the end.
    void set_log_content(const QString& log_name, const QString& content);

    std::function<void()> on_backup;
    std::function<void()> on_restore;
    std::function<void()> on_rename;
    std::function<void()> on_export_birds;
    std::function<void()> on_export_clutches;
    std::function<void()> on_export_finances;
    std::function<void()> on_export_movement_book_csv;
    // The same lists as Excel workbooks (.xlsx).
    std::function<void()> on_export_birds_xlsx;
    std::function<void()> on_export_clutches_xlsx;
    std::function<void()> on_export_finances_xlsx;
    std::function<void()> on_export_movement_book_xlsx;
    std::function<void()> on_export_movement_book_pdf;
    std::function<void()> on_refresh_logs;
    std::function<void()> on_open_logs_folder;

    QString current_collection_name() const;
    QString export_species_text() const;
    QString log_name() const;
    QPlainTextEdit& log_text() const { return *log_text_; }
    QPushButton& rename_button() const { return *rename_; }
    // The current species' breeding calendar, which has a controller of its own.
    CalendarGroup& calendar_group() const { return *calendar_; }

  private:
    QWidget* build_species_group(QWidget* content);
    QWidget* build_backups_group(QWidget* content);
    QWidget* build_exports_group(QWidget* content);
    QWidget* build_logs_group(QWidget* content);
    QPushButton* add_button(QWidget* parent, QVBoxLayout* layout, const QString& text,
                            const char* role, const char* name, std::function<void()>& hook);

    ElidedLabel* collection_name_ = nullptr;
    ElidedLabel* export_species_ = nullptr;
    QPushButton* rename_ = nullptr;
    CalendarGroup* calendar_ = nullptr;
    QLabel* log_name_ = nullptr;
    QPlainTextEdit* log_text_ = nullptr;
};

}  // namespace plumaris::ui
