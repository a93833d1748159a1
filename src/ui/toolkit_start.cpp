#include "ui/toolkit_start.h"

#include <QStringList>
#include <cstdlib>
#include <utility>

namespace plumaris::ui {

namespace {

// What the toolkit said while it started, and who is told when it gives up. A
// message handler is a plain function, so they live here, for the time of the
// start only.
struct StartWatch {
    QtMessageHandler previous = nullptr;
    QStringList said;
    ToolkitFailure on_failure;
};

StartWatch& watch() {
    static StartWatch w;
    return w;
}

QString env_text(const char* name) {
    const char* value = std::getenv(name);
    return value ? QString::fromLocal8Bit(value) : QString();
}

void watch_messages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    StartWatch& w = watch();
    w.said << message;
    if (type != QtFatalMsg) {
        if (w.previous) {
            w.previous(type, context, message);
        }
        return;
    }
    // The toolkit would abort next: say why in Portuguese and end, exit status 1.
    if (w.on_failure) {
        w.on_failure(display_failure_sentence(), w.said.join(QLatin1Char('\n')));
    }
    std::_Exit(1);
}

}  // namespace

QString display_failure_sentence() {
    QString display = env_text("WAYLAND_DISPLAY");
    QString variable = QStringLiteral("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        display = env_text("DISPLAY");
        variable = QStringLiteral("DISPLAY");
    }
    if (!env_text("QT_QPA_PLATFORM").isEmpty()) {
        display = env_text("QT_QPA_PLATFORM");
        variable = QStringLiteral("QT_QPA_PLATFORM");
    }
    return QStringLiteral(
               "O Plumaris não conseguiu ligar-se ao ecrã %1: confirma que o ambiente gráfico "
               "está a correr, que a variável %2 indica um ecrã que existe e que este utilizador "
               "se pode ligar a ele, e volta a abrir o Plumaris.")
        .arg(display, variable);
}

std::unique_ptr<Application> start_application(int& argc, char** argv, ToolkitFailure on_failure) {
    StartWatch& w = watch();
    w.on_failure = std::move(on_failure);
    w.said.clear();
    w.previous = qInstallMessageHandler(watch_messages);
    auto app = std::make_unique<Application>(argc, argv);
    qInstallMessageHandler(w.previous);
    w = StartWatch{};
    return app;
}

}  // namespace plumaris::ui
