#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "support/ui/qt_printers.h"
#include "ui/interaction.h"

namespace plumaris::testing {

// One box, prompt, chooser or dialog, as it was shown.
struct Shown {
    // QuestionWithCancel: "Sim", "Não" and "Cancelar".
    enum Kind {
        Info,
        Warning,
        Error,
        Question,
        QuestionWithCancel,
        Text,
        OpenFile,
        SaveFile,
        Dialog
    };
    Kind kind;
    QString title;
    QString text;  // the message, question or prompt
    ui::BoxIcon icon = ui::BoxIcon::Default;
    QWidget* parent = nullptr;
    ui::FileChooserOptions chooser;
    ui::DefaultAnswer default_answer = ui::DefaultAnswer::Yes;  // questions
};

// The test double of Interaction: records everything shown and returns the
// answers queued beforehand. A question, prompt, chooser or dialog without a
// queued answer fails the test and is answered as cancelled.
class ScriptedInteraction final : public ui::Interaction {
  public:
    void answer_yes_no(bool yes) { yes_no_.push_back(yes); }
    void answer_yes_no_cancel(ui::Reply reply) { replies_.push_back(reply); }
    // Nothing: cancelled.
    void answer_text(const std::optional<QString>& text) { texts_.push_back(answer(text)); }
    void answer_open_file(const std::optional<QString>& path) {
        open_files_.push_back(answer(path));
    }
    void answer_save_file(const std::optional<QString>& path) {
        save_files_.push_back(answer(path));
    }
    // The dialog is handed to the function, which may fill it and returns its result.
    void answer_dialog(std::function<int(QDialog&)> run) { dialogs_.push_back(std::move(run)); }

    const std::vector<Shown>& shown() const { return shown_; }
    // Only the message boxes (information, warning, error).
    std::vector<Shown> boxes() const;
    void clear() { shown_.clear(); }
    bool answers_left() const;

    void show_message(ui::BoxKind kind, const QString& title, const QString& text,
                      QWidget* parent) override;
    bool ask_yes_no(const QString& title, const QString& text, ui::BoxIcon icon, QWidget* parent,
                    ui::DefaultAnswer default_answer) override;
    ui::Reply ask_yes_no_cancel(const QString& title, const QString& text, ui::BoxIcon icon,
                                QWidget* parent) override;
    std::optional<QString> ask_text(const QString& title, const QString& prompt,
                                    const QString& initial, QWidget* parent) override;
    std::optional<QString> choose_open_file(const ui::FileChooserOptions& options,
                                            QWidget* parent) override;
    std::optional<QString> choose_save_file(const ui::FileChooserOptions& options,
                                            QWidget* parent) override;
    int run_dialog(QDialog& dialog) override;

  private:
    // Kept apart from std::optional<QString>, which GCC 12 misreads as uninitialised.
    struct TextAnswer {
        bool given = false;
        QString value;
    };
    static TextAnswer answer(const std::optional<QString>& value) {
        return value ? TextAnswer{true, *value} : TextAnswer{};
    }
    std::optional<QString> take_text(std::deque<TextAnswer>& queue, const char* what,
                                     const QString& title);

    std::vector<Shown> shown_;
    std::deque<bool> yes_no_;
    std::deque<ui::Reply> replies_;
    std::deque<TextAnswer> texts_;
    std::deque<TextAnswer> open_files_;
    std::deque<TextAnswer> save_files_;
    std::deque<std::function<int(QDialog&)>> dialogs_;
};

}  // namespace plumaris::testing
