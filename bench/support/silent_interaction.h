/*
 * Gives benchmarks an implementation of the interface for boxes and dialogs that opens nothing and
 * declines each question, so no run waits for a person.
 */
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "ui/interaction.h"

namespace plumaris::bench {

// Answers every box at once; a benchmark shows none.
class SilentInteraction final : public ui::Interaction {
  public:
    void show_message(ui::BoxKind, const QString&, const QString&, QWidget*) override {}
    bool ask_yes_no(const QString&, const QString&, ui::BoxIcon, QWidget*,
                    ui::DefaultAnswer) override {
        return false;
    }
    ui::Reply ask_yes_no_cancel(const QString&, const QString&, ui::BoxIcon, QWidget*) override {
        return ui::Reply::Cancel;
    }
    std::optional<QString> ask_text(const QString&, const QString&, const QString&,
                                    QWidget*) override {
        // No value, rather than an empty string, is what distinguishes a dismissed box from one
        // confirmed with blank text.
        return std::nullopt;
    }
    std::optional<QString> choose_open_file(const ui::FileChooserOptions&, QWidget*) override {
        return std::nullopt;
    }
    std::optional<QString> choose_save_file(const ui::FileChooserOptions&, QWidget*) override {
        return std::nullopt;
    }
    // The dialog is never executed; 0 equals QDialog::Rejected, so the caller sees it as
    // cancelled.
    int run_dialog(QDialog&) override { return 0; }
};

}  // namespace plumaris::bench
