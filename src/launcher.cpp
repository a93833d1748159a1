// main(): the start-up sequence, from the data folders to the event loop.
#include <QPointer>
#include <QTimer>
#include <exception>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/app_context.h"
#include "core/data_folder_move.h"
#include "core/database.h"
#include "core/exception_hooks.h"
#include "core/instance_lock.h"
#include "core/logging.h"
#include "core/paths.h"
#include "core/platform.h"
#include "modules/modules.h"
#include "services/backup_service.h"
#include "services/export_temporary.h"
#include "shared/ui/application.h"
#include "shared/ui/close_handler.h"
#include "shared/ui/desktop_opener.h"
#include "shared/ui/main_window.h"
#include "shared/ui/qt_interaction.h"
#include "shared/ui/start_interface.h"
#include "shared/ui/startup.h"

namespace {

using namespace plumaris;

constexpr int LOCK_RENEWAL_MS = 2000;

void log_data_folder_move(const DataFolderMove& moved) {
    if (moved.outcome == DataFolderMove::Outcome::moved) {
        logging::get(logging::APP_SOURCE)->info("{}", moved.message);
    } else if (!moved.message.empty()) {
        logging::get(logging::APP_SOURCE)->warn("{}", moved.message);
    }
}

// The main window, built (not shown) while the start-up check reads the file;
// an error building it is kept for once the check has passed, so that a damaged
// file is reported as such whatever else failed on it.
std::unique_ptr<ui::MainWindow> build_window(AppContext& context, ui::Interaction& interaction,
                                             std::exception_ptr& error) {
    try {
        ui::install_desktop_opener();
        return std::make_unique<ui::MainWindow>(context, interaction, default_modules());
    } catch (...) {
        error = std::current_exception();
        return nullptr;
    }
}

// From the context to the end of the event loop; whatever escapes is a start-up
// error of the step it reached.
int run_program(ui::Application* app, const std::filesystem::path& log_path, InstanceLock& instance,
                ui::StartupStep& step) {
    step = ui::StartupStep::database;
    auto context = build_context(app_paths().DB_PATH, FileCheck::left_to_caller);
    instance.renew();  // the database a first start has just created is locked too
    // The check reads every page of the file: it runs beside the building of the
    // window, which only reads it. Nothing is archived or shown before it passed.
    auto file_check =
        std::async(std::launch::async, [&db = *context->db] { db.run_integrity_check(); });
    ui::QtInteraction interaction;
    std::exception_ptr window_error;
    auto built = app ? build_window(*context, interaction, window_error) : nullptr;
    file_check.get();

    step = ui::StartupStep::window;
    if (window_error) {
        std::rethrow_exception(window_error);
    }
    // Today's start-up archive and the pruning to 15; a failure is logged and
    // start-up goes on. Only the snapshot holds back the window: the rest of the
    // archive is written beside it, and the program waits for it before it ends.
    context->backup_service->start_startup_backup();

    if (!app) {
        throw std::runtime_error(
            "Não há ecrã disponível para mostrar a janela (DISPLAY e WAYLAND_DISPLAY não estão "
            "definidos).");
    }
    QPointer<ui::MainWindow> window = built.release();

    ui::install_error_policy(*app, window, interaction, log_path);

    // Safe close: end the event loop, then destroy the window (below).
    ui::set_close_handler(window, [window] {
        QCoreApplication::quit();
        if (window) {
            window->hide();
        }
    });
    // A restore destroys the main window; that ends the program too.
    QObject::connect(window.data(), &QObject::destroyed, app, &QCoreApplication::quit);
    app->setQuitOnLastWindowClosed(false);

    // A lock file removed or replaced while the program runs is put back.
    QTimer keep_lock;
    QObject::connect(&keep_lock, &QTimer::timeout, app, [&instance] { instance.renew(); });
    keep_lock.start(LOCK_RENEWAL_MS);

    window->show();
    app->exec();

    ui::remove_error_policy(*app);
    delete window.data();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // First, so that every failure below can show its box.
    std::unique_ptr<ui::Application> app;
    if (ui::display_available()) {
        app = std::make_unique<ui::Application>(argc, argv);
        // Before any widget, so the main window, the first-run screen and the
        // start-up boxes share one look and Portuguese texts.
        ui::start_interface(*app);
    }
    auto step = ui::StartupStep::data_folder;
    std::filesystem::path log_path;
    // Held until main returns: one program at a time on a data folder.
    std::optional<InstanceLock> instance;
    try {
        set_app_paths(resolve_paths(current_executable(argc > 0 ? argv[0] : nullptr)));
        if (app_paths().packaged) {
            // The user's own folder holds the breeder's personal data.
            platform::make_new_files_private();
        }
        const DataFolderMove moved = move_former_data_folder(app_paths());
        instance = moved.outcome == DataFolderMove::Outcome::in_use
                       ? std::nullopt
                       : take_instance_lock(app_paths());
        if (!instance) {
            // Another copy runs: nothing of the data folder is touched.
            ui::show_already_running(app != nullptr);
            return 0;
        }
        ensure_directories();
        log_path = logging::setup_logging();
        install_exception_hooks();
        set_unhandled_error_presenter(ui::show_unexpected_error_box);
        logging::get(logging::APP_SOURCE)->info("A iniciar Plumaris");
        log_data_folder_move(moved);
        remove_interrupted_exports(app_paths());
        return run_program(app.get(), log_path, *instance, step);
    } catch (...) {
        auto error = std::current_exception();
        if (!log_path.empty()) {
            logging::log_exception(logging::APP_SOURCE, "Falha ao iniciar", error);
        }
        ui::show_startup_error(ui::startup_error_text(error, step, app_paths()), app != nullptr);
        return 1;
    }
}
