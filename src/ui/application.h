#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <exception>
#include <filesystem>
#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

namespace plumaris::ui {

class Interaction;

// The program's QApplication. An error that escapes any callback run by the event
// loop (a button, a key binding, a delayed call and the event-bus handlers they
// trigger) is handed to the error handler; the event loop goes on.
//
// The toolkit's own frames are not safe to unwind through (a signal emission
// left half-way corrupts its state), so callbacks catch their errors where they
// leave our code: connect through guarded(), delay through later(), and run a
// callback from an event filter through run_guarded(). notify() catches what an
// event handler override lets escape, as the last resort.
class Application : public QApplication {
  public:
    // The receiver and event in which the error escaped, to say where it arose.
    using ErrorHandler = std::function<void(const std::exception_ptr&, QObject*, QEvent*)>;

    Application(int& argc, char** argv);

    void set_error_handler(ErrorHandler handler);
    const ErrorHandler& error_handler() const { return handler_; }
    bool notify(QObject* receiver, QEvent* event) override;

  private:
    ErrorHandler handler_;
};

// Hands an error that escaped a callback to the running Application's handler;
// without one it is logged.
void report_ui_error(const std::exception_ptr& error, QObject* where = nullptr,
                     QEvent* event = nullptr) noexcept;

template <class F>
void run_guarded(QObject* where, F&& fn) noexcept {
    try {
        std::forward<F>(fn)();
    } catch (...) {
        report_ui_error(std::current_exception(), where);
    }
}

// Calls the function with the signal's arguments when it takes them, else with none.
// A template of its own, so that the call without arguments depends on the
// arguments' types and is only checked where it is chosen.
template <class F, class... Args>
void call_slot(F& fn, Args&&... args) {
    if constexpr (std::is_invocable_v<F&, Args...>) {
        fn(std::forward<Args>(args)...);
    } else {
        fn();
    }
}

// A slot for connect() that reports its errors instead of throwing them into the
// toolkit. The function takes the signal's arguments or none.
template <class F>
auto guarded(QObject* where, F fn) {
    return [where = QPointer<QObject>(where), fn = std::move(fn)](auto&&... args) mutable -> void {
        try {
            call_slot(fn, std::forward<decltype(args)>(args)...);
        } catch (...) {
            report_ui_error(std::current_exception(), where.data());
        }
    };
}

// A delayed call on the context object, guarded likewise.
template <class F>
void later(int msec, QObject* context, F fn) {
    QTimer::singleShot(msec, context, guarded(context, std::move(fn)));
}

inline constexpr const char* INTERNAL_ERROR_LOG_MESSAGE = "Erro não tratado na interface";

// "Ocorreu um erro interno.\n\nConsulta o ficheiro de log em:\n{log_path}"
QString internal_error_text(const std::filesystem::path& log_path);

// Shows the internal-error box (title "Erro", no prefix) over the parent; a box
// that cannot be shown is logged.
std::function<void()> make_internal_error_box(QWidget* parent, Interaction& interaction,
                                              std::filesystem::path log_path);

// Logs the error with its trace and where it arose, then shows the internal-error box.
Application::ErrorHandler make_internal_error_handler(QWidget* parent, Interaction& interaction,
                                                      std::filesystem::path log_path);

// The program's one error policy: an error escaping a callback of the event loop
// goes to the internal-error handler, and a failed emission round of the event
// bus (whose subscribers' errors the bus has logged) shows the same box, once.
// remove_error_policy takes both away (the window they show over is going).
void install_error_policy(Application& app, QWidget* parent, Interaction& interaction,
                          const std::filesystem::path& log_path);
void remove_error_policy(Application& app);

// Whether a window can be shown at all (a display, or a platform chosen explicitly).
bool display_available();

}  // namespace plumaris::ui
