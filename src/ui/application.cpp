/*
 * Keeps the event loop running when an interface callback throws, by sending the error to one
 * replaceable handler. Errors come in through notify() or the header's guarded slots, pass through
 * report_ui_error() and reach the installed handler, which logs them and then shows a box; without
 * a handler they are only logged. install_error_policy() sets both this handler and the event
 * bus's reporter, and remove_error_policy() clears both. The Interaction is captured by reference,
 * so it must outlive the installed policy.
 */
#include "ui/application.h"

#include <QEvent>
#include <QMetaEnum>
#include <QPointer>
#include <QWidget>
#include <clocale>
#include <cstdlib>

#include "store/event_bus.h"
#include "ui/interaction.h"
#include "ui/path_text.h"
#include "util/logging.h"
#include "util/version_number.h"

namespace plumaris::ui {

namespace {

// Either pointer may be null, as a guarded slot passes no event. A QPushButton named
// "progress.cancel" that fails in a mouse release gives "  em: QPushButton 'progress.cancel',
// evento MouseButtonRelease".
std::string where_text(QObject* receiver, QEvent* event) {
    std::string text = "  em: ";
    text += receiver ? receiver->metaObject()->className() : "?";
    if (receiver && !receiver->objectName().isEmpty()) {
        text += " '" + receiver->objectName().toStdString() + "'";
    }
    if (event) {
        // valueToKey() returns null for a value without an enumerator, such as a custom type 1001,
        // which is then written as its number.
        const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
        text += ", evento ";
        text += type ? type : std::to_string(static_cast<int>(event->type()));
    }
    return text;
}

// A variable that is set but empty counts as not set.
bool env_set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // QApplication adopts the user's locale; numbers written and read by the
    // core must keep the decimal point whatever the desktop's language.
    std::setlocale(LC_NUMERIC, "C");
    // The installed menu entry: a Wayland desktop shows its name and icon for
    // the program's windows.
    setDesktopFileName(QStringLiteral(PLUMARIS_APP_ID));
}

void Application::set_error_handler(ErrorHandler handler) {
    handler_ = std::move(handler);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        report_ui_error(std::current_exception(), receiver, event);
        return false;
    }
}

void report_ui_error(const std::exception_ptr& error, QObject* where, QEvent* event) noexcept {
    try {
        // The cast gives null when no application exists or it is of another class; the error is
        // then logged below.
        auto* app = dynamic_cast<Application*>(QCoreApplication::instance());
        if (app && app->error_handler()) {
            app->error_handler()(error, where, event);
            return;
        }
        logging::log_exception(
            logging::UI_SOURCE,
            std::string(INTERNAL_ERROR_LOG_MESSAGE) + "\n" + where_text(where, event), error);
    } catch (...) {
        // The handler's own failure must not take the event loop down.
        logging::log_exception(logging::UI_SOURCE, "Falha ao tratar um erro da interface",
                               std::current_exception());
    }
}

QString internal_error_text(const std::filesystem::path& log_path) {
    return QStringLiteral("Ocorreu um erro interno.\n\nConsulta o ficheiro de log em:\n") +
           to_qstring(log_path);
}

std::function<void()> make_internal_error_box(QWidget* parent, Interaction& interaction,
                                              std::filesystem::path log_path) {
    // Becomes null if the parent is destroyed first, so the box is then shown without a parent
    // instead of over a dangling pointer.
    QPointer<QWidget> guarded(parent);
    return [guarded, &interaction, log_path = std::move(log_path)] {
        try {
            interaction.show_message(BoxKind::Error, QStringLiteral("Erro"),
                                     internal_error_text(log_path), guarded.data());
        } catch (...) {
            logging::log_exception(logging::UI_SOURCE, "Falha ao mostrar a caixa de erro interno",
                                   std::current_exception());
        }
    };
}

Application::ErrorHandler make_internal_error_handler(QWidget* parent, Interaction& interaction,
                                                      std::filesystem::path log_path) {
    return [show_box = make_internal_error_box(parent, interaction, std::move(log_path))](
               const std::exception_ptr& error, QObject* receiver, QEvent* event) {
        // Logged before the box opens, so the entry is written even if the box cannot be shown.
        logging::log_exception(
            logging::UI_SOURCE,
            std::string(INTERNAL_ERROR_LOG_MESSAGE) + "\n" + where_text(receiver, event), error);
        show_box();
    };
}

void install_error_policy(Application& app, QWidget* parent, Interaction& interaction,
                          const std::filesystem::path& log_path) {
    app.set_error_handler(make_internal_error_handler(parent, interaction, log_path));
    // Uses the bare box instead of the full handler, which would log the error a second time.
    set_subscriber_error_reporter(
        [show_box = make_internal_error_box(parent, interaction, log_path)](
            const std::exception_ptr&) { show_box(); });
}

void remove_error_policy(Application& app) {
    app.set_error_handler({});
    set_subscriber_error_reporter({});
}

bool display_available() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    // One non-empty variable is enough: QT_QPA_PLATFORM=offscreen passes without DISPLAY. No
    // connection to a display is tried.
    return env_set("QT_QPA_PLATFORM") || env_set("DISPLAY") || env_set("WAYLAND_DISPLAY");
#endif
}

}  // namespace plumaris::ui
