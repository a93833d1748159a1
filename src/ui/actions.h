#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "ui/feedback.h"
#include "util/errors.h"

class QWidget;

// How a controller calls a service on the user's behalf. A refused call (a rule's
// ValidationError, a DatabaseError, any std::exception) is shown in the box "Erro"
// with its message, over `parent`, and the screen stays as it was; anything else is
// a fault and goes on to the program's error handler.
//
//   if (run_action(interaction_, &view_, [&] { service.delete_bird(id); })) {
//       statusbar_.set_text(...);
//   }
//   auto bird = run_query(interaction_, &view_, [&] { return service.get_bird(id); });
//
// A step whose refusal has a title of its own ("Backup inválido") passes it first.
namespace plumaris::ui {

inline constexpr const char* ACTION_ERROR_TITLE = "Erro";

inline void show_action_error(Interaction& ui, QWidget* parent, const std::exception& error,
                              const QString& title = QString::fromUtf8(ACTION_ERROR_TITLE)) {
    show_error(ui, title, QString::fromUtf8(error.what()), parent);
}

// True when `fn` returned normally.
template <class F>
bool run_action(Interaction& ui, QWidget* parent, const QString& title, F&& fn) {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (const std::exception& e) {
        show_action_error(ui, parent, e, title);
        return false;
    }
}

template <class F>
bool run_action(Interaction& ui, QWidget* parent, F&& fn) {
    return run_action(ui, parent, QString::fromUtf8(ACTION_ERROR_TITLE), std::forward<F>(fn));
}

// How a call on the user's behalf ended: `gone` is a refusal because the record
// it works on no longer exists (a NotFoundError), after which asking again is
// pointless. The refusal is shown as by run_action.
enum class Outcome { done, refused, gone };

template <class F>
Outcome run_outcome(Interaction& ui, QWidget* parent, F&& fn) {
    try {
        std::forward<F>(fn)();
        return Outcome::done;
    } catch (const NotFoundError& e) {
        show_action_error(ui, parent, e);
        return Outcome::gone;
    } catch (const std::exception& e) {
        show_action_error(ui, parent, e);
        return Outcome::refused;
    }
}

// What `fn` returned, or nothing when it was refused.
template <class F>
auto run_query(Interaction& ui, QWidget* parent, const QString& title, F&& fn)
    -> std::optional<std::decay_t<std::invoke_result_t<F>>> {
    try {
        return std::forward<F>(fn)();
    } catch (const std::exception& e) {
        show_action_error(ui, parent, e, title);
        return std::nullopt;
    }
}

template <class F>
auto run_query(Interaction& ui, QWidget* parent, F&& fn)
    -> std::optional<std::decay_t<std::invoke_result_t<F>>> {
    return run_query(ui, parent, QString::fromUtf8(ACTION_ERROR_TITLE), std::forward<F>(fn));
}

// How a screen with a status line of its own reads (the dashboard, the
// reproduction screen): a box would stop every refresh an event starts, so a
// failed read is logged and the line says "⚠️ {failure_text}: {message}". The
// caller clears the line after a read that succeeded.
//
//   auto alerts = run_status_read({"Falha ao atualizar o dashboard",
//                                  "Não foi possível atualizar o dashboard",
//                                  [this](const QString& text) { view_.set_status(text); }},
//                                 [&] { return service.get_dashboard_alerts(id); });
struct StatusLine {
    const char* log_text;
    const char* failure_text;
    std::function<void(const QString&)> show;
};

// Logs the error being handled under `log_text`; call it inside a catch.
void log_failed_read(const char* log_text);

// What `fn` returned, or nothing when it failed: then the failure is logged
// under `log_text` and the caller falls back (an empty form) on its own.
template <class F>
auto run_logged_read(const char* log_text, F&& fn)
    -> std::optional<std::decay_t<std::invoke_result_t<F>>> {
    try {
        return std::forward<F>(fn)();
    } catch (const std::exception&) {
        log_failed_read(log_text);
        return std::nullopt;
    }
}

template <class F>
auto run_status_read(const StatusLine& line, F&& fn)
    -> std::optional<std::decay_t<std::invoke_result_t<F>>> {
    try {
        return std::forward<F>(fn)();
    } catch (const std::exception& e) {
        log_failed_read(line.log_text);
        line.show(QStringLiteral("⚠️ %1: %2")
                      .arg(QString::fromUtf8(line.failure_text), QString::fromUtf8(e.what())));
        return std::nullopt;
    }
}

inline constexpr const char* FORM_CHECK_TITLE = "Validação";

// A form's own checks before it closes (a date, the order of two dates): a
// refusal is shown in the box "Validação" and the form stays open with
// everything typed. What the service refuses after the form has closed is
// run_form's part.
//
//   auto checked = check_form(interaction_, this, [&] { return validate(typed()); });
//   if (!checked) { return; }
template <class F>
auto check_form(Interaction& ui, QWidget* form, F&& fn)
    -> std::optional<std::decay_t<std::invoke_result_t<F>>> {
    return run_query(ui, form, QString::fromUtf8(FORM_CHECK_TITLE), std::forward<F>(fn));
}

// Runs a form until its save succeeds or the user cancels. `ask` opens the form,
// filled with what the user typed last time when given (nothing the first time),
// and returns what was typed, or nothing when cancelled. `save` hands it to the
// service. A refused save shows its error and opens the form again with
// everything typed, so nothing is lost; a cancel then leaves the data as it was.
// A NotFoundError is the exception: the record the form edits is gone, so every
// save would be refused again; its message is shown once and the form ends.
// True when a save succeeded.
template <class Typed>
bool run_form(Interaction& ui, QWidget* parent,
              const std::function<std::optional<Typed>(const std::optional<Typed>& typed)>& ask,
              const std::function<void(const Typed&)>& save) {
    std::optional<Typed> typed;
    while (true) {
        std::optional<Typed> answer = ask(typed);
        if (!answer) {
            return false;
        }
        switch (run_outcome(ui, parent, [&] { save(*answer); })) {
            case Outcome::done:
                return true;
            case Outcome::gone:
                return false;
            case Outcome::refused:
                break;
        }
        typed = std::move(answer);
    }
}

}  // namespace plumaris::ui
