#pragma once

#include <QDialog>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "util/progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

// A long operation (validating or restoring an archive) run on a worker thread
// behind a modal box with a progress bar and "Cancelar", so the window keeps
// answering. The box goes through Interaction::run_dialog like every modal box;
// it closes itself when the operation ends.
namespace plumaris::ui {

class Interaction;

// The box. Its cancel (the button, Escape or the close button) asks the
// operation to stop and waits for it: the box only closes once the worker is
// done, whatever it leaves behind has then been undone.
class ProgressDialog : public QDialog {
  public:
    // `progress` is the operation's: a cancel of the box cancels it. `start`
    // runs once, when the box is first shown.
    ProgressDialog(const QString& title, Progress& progress, std::function<void()> start,
                   QWidget* parent);

    // Called through the event loop from the worker's reports.
    void show_progress(double done, const QString& stage);
    // The worker is done: the box closes.
    void finish();
    // Asks the operation to stop; the box stays until it has.
    void reject() override;

    QProgressBar& bar() const { return *bar_; }
    QPushButton& cancel_button() const { return *cancel_; }
    QString stage() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Progress& progress_;
    std::function<void()> start_;
    QLabel* stage_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool finished_ = false;
};

// Runs task(progress) on a worker thread while the box is shown. True when it
// ran to its end; false when the user cancelled it (the task raised Cancelled).
// Any other error of the task is raised here, on the interface's thread, once
// the worker has ended.
bool run_with_progress(Interaction& ui, QWidget* parent, const QString& title,
                       const std::function<void(const Progress&)>& task);

// The same for a task with a result: nothing when cancelled.
template <class F>
auto run_with_progress_for(Interaction& ui, QWidget* parent, const QString& title, F&& task)
    -> std::optional<std::invoke_result_t<F, const Progress&>> {
    std::optional<std::invoke_result_t<F, const Progress&>> result;
    const bool done = run_with_progress(
        ui, parent, title, [&](const Progress& progress) { result.emplace(task(progress)); });
    if (!done) {
        result.reset();
    }
    return result;
}

// As run_with_progress, for an operation that must stay on the interface's
// thread (a unit of work of the register, whose events reach the screens):
// it runs there once the box is shown, and the box answers (its bar moves,
// "Cancelar" is taken) at each of the operation's reports. True when it ran to
// its end, false when cancelled; any other error is raised once the box is gone.
bool run_here_with_progress(Interaction& ui, QWidget* parent, const QString& title,
                            const std::function<void(const Progress&)>& task);

template <class F>
auto run_here_with_progress_for(Interaction& ui, QWidget* parent, const QString& title, F&& task)
    -> std::optional<std::invoke_result_t<F, const Progress&>> {
    std::optional<std::invoke_result_t<F, const Progress&>> result;
    const bool done = run_here_with_progress(
        ui, parent, title, [&](const Progress& progress) { result.emplace(task(progress)); });
    if (!done) {
        result.reset();
    }
    return result;
}

}  // namespace plumaris::ui
