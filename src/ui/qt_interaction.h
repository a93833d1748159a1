#pragma once

#include "ui/interaction.h"

namespace plumaris::ui {

// The real boxes and choosers. The file choosers are Qt's own on Linux (a
// desktop's would not speak Portuguese), open at a useful size and start in the
// folder the caller gives, else in the folder last chosen from, else in the
// user's documents folder.
class QtInteraction final : public Interaction {
  public:
    void show_message(BoxKind kind, const QString& title, const QString& text,
                      QWidget* parent) override;
    bool ask_yes_no(const QString& title, const QString& text, BoxIcon icon, QWidget* parent,
                    DefaultAnswer default_answer) override;
    Reply ask_yes_no_cancel(const QString& title, const QString& text, BoxIcon icon,
                            QWidget* parent) override;
    std::optional<QString> ask_text(const QString& title, const QString& prompt,
                                    const QString& initial, QWidget* parent) override;
    std::optional<QString> choose_open_file(const FileChooserOptions& options,
                                            QWidget* parent) override;
    std::optional<QString> choose_save_file(const FileChooserOptions& options,
                                            QWidget* parent) override;
    int run_dialog(QDialog& dialog) override;

    // Where a chooser without a folder of its own starts now.
    QString default_folder() const;

  private:
    std::optional<QString> choose_file(const FileChooserOptions& options, QWidget* parent,
                                       bool save);

    QString last_folder_;
};

// The user's documents folder, or the home folder when there is none.
QString documents_folder();

// The chooser's filter text: "Backup ZIP (*.zip);;Todos os ficheiros (*.*)".
QString file_type_filter(const QList<FileType>& types);

// A chosen save name with the default extension added when it has none.
QString with_default_extension(const QString& path, const QString& extension);

}  // namespace plumaris::ui
