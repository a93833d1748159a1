// main(): the start-up sequence, from the data folders to the event loop.
#include <QPointer>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "core/app_context.h"
#include "core/errors.h"
#include "core/exception_hooks.h"
#include "core/logging.h"
#include "core/paths.h"
#include "modules/modules.h"
#include "services/backup_service.h"
#include "shared/ui/application.h"
#include "shared/ui/close_handler.h"
#include "shared/ui/main_window.h"
#include "shared/ui/qt_interaction.h"
#include "shared/ui/start_interface.h"
#include "shared/ui/startup.h"

namespace {

using namespace plumaris;

// From the context to the end of the event loop; whatever escapes is a start-up
// error.
int run_program(ui::Application* app, const std::filesystem::path& log_path) {
    auto context = build_context();
    // Today's start-up archive and the pruning to 15; a failure is logged and
    // start-up goes on.
    run_startup_backup(*context->backup_service);

    if (!app) {
        throw std::runtime_error(
            "Não há ecrã disponível para mostrar a janela (DISPLAY e WAYLAND_DISPLAY não estão "
            "definidos).");
    }
    ui::QtInteraction interaction;
    QPointer<ui::MainWindow> window = new ui::MainWindow(*context, interaction, default_modules());

    app->set_error_handler(ui::make_internal_error_handler(window, interaction, log_path));

    // Safe close: end the event loop, then destroy the window (below).
    ui::set_close_handler(window, [window] {
        try {
            QCoreApplication::quit();
        } catch (...) {
        }
        try {
            if (window) {
                window->hide();
            }
        } catch (...) {
        }
    });
    // A restore destroys the main window; that ends the program too.
    QObject::connect(window.data(), &QObject::destroyed, app, &QCoreApplication::quit);
    app->setQuitOnLastWindowClosed(false);

    window->show();
    app->exec();

    app->set_error_handler({});
    try {
        delete window.data();
    } catch (...) {
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path log_path;
    try {
        set_app_paths(resolve_paths(current_executable(argc > 0 ? argv[0] : nullptr)));
        ensure_directories();
        log_path = logging::setup_logging();
        install_exception_hooks();
        set_unhandled_error_presenter(ui::show_unexpected_error_box);
        logging::get(logging::APP_SOURCE)->info("A iniciar Plumaris");
    } catch (...) {
        std::cerr << describe_exception_text(std::current_exception()) << std::endl;
        return 1;
    }

    std::unique_ptr<ui::Application> app;
    if (ui::display_available()) {
        app = std::make_unique<ui::Application>(argc, argv);
        // Before any widget, so the main window, the first-run screen and the
        // start-up boxes share one look and Portuguese texts.
        ui::start_interface(*app);
    }
    try {
        return run_program(app.get(), log_path);
    } catch (...) {
        auto error = std::current_exception();
        logging::log_exception(logging::APP_SOURCE, "Falha ao iniciar", error);
        ui::show_startup_error(ui::startup_error_text(error), app != nullptr);
        return 1;
    }
}
