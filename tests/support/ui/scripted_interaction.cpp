/*
 * Answers the interface's questions from queues the test has filled and keeps a record of what was
 * shown. A question, prompt, chooser or dialog is first added to shown_ and then takes the front
 * of its own queue, so one without an answer is on record too. Order therefore matters within a
 * queue, but not between, say, a yes/no answer and a file path. A missing answer adds a failure
 * that does not stop the test, and the code under test carries on with the cancelling value.
 */
#include "support/ui/scripted_interaction.h"

#include <gtest/gtest.h>
#include <QDialog>

namespace plumaris::testing {

namespace {

// The next queued answer, or `cancelled` (and a test failure) when none is queued.
template <class T>
T take(std::deque<T>& queue, const char* what, const QString& title, T cancelled) {
    if (queue.empty()) {
        ADD_FAILURE() << "no answer queued for the " << what << " \"" << title.toStdString()
                      << "\"";
        return cancelled;
    }
    // Copied out first, because pop_front destroys the element.
    T value = queue.front();
    queue.pop_front();
    return value;
}

}  // namespace

// A default TextAnswer has given false, so a queued cancel and an empty queue both come out as
// nullopt, while a queued empty text stays a real answer.
std::optional<QString> ScriptedInteraction::take_text(std::deque<TextAnswer>& queue,
                                                      const char* what, const QString& title) {
    TextAnswer value = take(queue, what, title, TextAnswer{});
    if (!value.given) {
        return std::nullopt;
    }
    return value.value;
}

// Returns copies, so a later clear() does not touch a result already taken.
std::vector<Shown> ScriptedInteraction::boxes() const {
    std::vector<Shown> out;
    for (const auto& item : shown_) {
        if (item.kind == Shown::Info || item.kind == Shown::Warning || item.kind == Shown::Error) {
            out.push_back(item);
        }
    }
    return out;
}

// Lets a test check at its end that everything it queued was asked for.
bool ScriptedInteraction::answers_left() const {
    return !yes_no_.empty() || !replies_.empty() || !texts_.empty() || !open_files_.empty() ||
           !save_files_.empty() || !dialogs_.empty();
}

void ScriptedInteraction::show_message(ui::BoxKind kind, const QString& title, const QString& text,
                                       QWidget* parent) {
    // Any kind other than Error and Warning is recorded as Info.
    Shown::Kind shown_kind = kind == ui::BoxKind::Error     ? Shown::Error
                             : kind == ui::BoxKind::Warning ? Shown::Warning
                                                            : Shown::Info;
    shown_.push_back({shown_kind, title, text, ui::BoxIcon::Default, parent, {}});
}

bool ScriptedInteraction::ask_yes_no(const QString& title, const QString& text, ui::BoxIcon icon,
                                     QWidget* parent, ui::DefaultAnswer default_answer) {
    shown_.push_back({Shown::Question, title, text, icon, parent, {}, default_answer});
    // There is no cancel here, so a missing answer counts as no.
    return take(yes_no_, "question", title, false);
}

ui::Reply ScriptedInteraction::ask_yes_no_cancel(const QString& title, const QString& text,
                                                 ui::BoxIcon icon, QWidget* parent) {
    shown_.push_back({Shown::QuestionWithCancel, title, text, icon, parent, {}});
    return take(replies_, "question", title, ui::Reply::Cancel);
}

std::optional<QString> ScriptedInteraction::ask_text(const QString& title, const QString& prompt,
                                                     const QString& initial, QWidget* parent) {
    Shown item{Shown::Text, title, prompt, ui::BoxIcon::Default, parent, {}};
    // The prompt's starting text is kept in the chooser's initial_file, as Shown has no separate
    // field for it.
    item.chooser.initial_file = initial;
    shown_.push_back(item);
    return take_text(texts_, "prompt", title);
}

std::optional<QString> ScriptedInteraction::choose_open_file(const ui::FileChooserOptions& options,
                                                             QWidget* parent) {
    shown_.push_back({Shown::OpenFile, options.title, {}, ui::BoxIcon::Default, parent, options});
    return take_text(open_files_, "open chooser", options.title);
}

std::optional<QString> ScriptedInteraction::choose_save_file(const ui::FileChooserOptions& options,
                                                             QWidget* parent) {
    shown_.push_back({Shown::SaveFile, options.title, {}, ui::BoxIcon::Default, parent, options});
    return take_text(save_files_, "save chooser", options.title);
}

int ScriptedInteraction::run_dialog(QDialog& dialog) {
    // Recorded before the dialog runs, so boxes opened from inside it come later in the list. The
    // parent field holds the dialog itself.
    shown_.push_back({Shown::Dialog, dialog.windowTitle(), {}, ui::BoxIcon::Default, &dialog, {}});
    // The function is off the queue before it runs, so it may lead to another dialog, which takes
    // the next one. An empty function counts as Rejected.
    auto run = take(dialogs_, "dialog", dialog.windowTitle(), std::function<int(QDialog&)>());
    return run ? run(dialog) : QDialog::Rejected;
}

}  // namespace plumaris::testing
