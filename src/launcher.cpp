// main(): the start-up sequence, from the data folders to the event loop.
#include <QPointer>
#include <QTimer>
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/app_context.h"
#include "app/data_folder_move.h"
#include "app/instance_lock.h"
#include "domain/backup/backup_service.h"
#include "domain/files/export_temporary.h"
#include "screens/catalogue.h"
#include "store/database.h"
#include "ui/application.h"
#include "ui/close_handler.h"
#include "ui/desktop_opener.h"
#include "ui/main_window.h"
#include "ui/qt_interaction.h"
#include "ui/read_only_notice.h"
#include "ui/start_interface.h"
#include "ui/startup.h"
#include "ui/startup_recovery.h"
#include "ui/toolkit_start.h"
#include "util/exception_hooks.h"
#include "util/logging.h"
#include "util/paths.h"
#include "util/platform.h"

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
        return std::make_unique<ui::MainWindow>(context, interaction, screens::catalogue());
    } catch (...) {
        error = std::current_exception();
        return nullptr;
    }
}

// The register opened and migrated, then checked while the main window (when
// there is a display) is built beside it: the check reads every page of the file
// on a thread and connection of its own, and the window only reads it. A file
// that fails the check fails this step as one that does not open does, its
// window gone with it; nothing is archived or shown before it has passed.
std::unique_ptr<AppContext> open_checked(bool with_window, ui::Interaction& interaction,
                                         std::unique_ptr<ui::MainWindow>& window,
                                         std::exception_ptr& window_error) {
    window.reset();
    window_error = nullptr;
    auto context = build_context(app_paths().DB_PATH, FileCheck::left_to_caller);
    auto file_check =
        std::async(std::launch::async, [&db = context->db()] { db.run_integrity_check(); });
    if (with_window) {
        window = build_window(*context, interaction, window_error);
    }
    try {
        file_check.get();
    } catch (...) {
        window.reset();
        throw;
    }
    return context;
}

// From the context to the end of the event loop; whatever escapes is a start-up
// error of the step it reached.
int run_program(ui::Application* app, const std::filesystem::path& log_path, InstanceLock& instance,
                ui::StartupStep& step, bool& restart) {
    step = ui::StartupStep::database;
    ui::QtInteraction interaction;
    // A missing register whose backups are there, or one that does not open, is
    // offered a restore before anything else (with a screen to ask on).
    if (app && !ui::offer_missing_register(interaction, app_paths())) {
        return 0;
    }
    std::unique_ptr<ui::MainWindow> built;
    std::exception_ptr window_error;
    const auto open = [&] {
        return open_checked(app != nullptr, interaction, built, window_error);
    };
    auto context = app ? ui::open_register(interaction, app_paths(), open) : open();
    auto owned_window = std::move(built);  // goes before the context it shows
    instance.renew();  // the database a first start has just created is locked too
    step = ui::StartupStep::window;
    if (window_error) {
        std::rethrow_exception(window_error);
    }
    // Today's start-up archive and the pruning; a failure is logged and
    // start-up goes on. Only the snapshot holds back the window: the rest of the
    // archive is written beside it, and the program waits for it before it ends.
    context->backup_service().start_startup_backup();

    if (!app) {
        throw std::runtime_error(
            "Não há ecrã disponível para mostrar a janela (DISPLAY e WAYLAND_DISPLAY não estão "
            "definidos).");
    }
    QPointer<ui::MainWindow> window = owned_window.release();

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
    ui::announce_read_only(*context, *window, interaction);
    app->exec();

    ui::remove_error_policy(*app);
    delete window.data();
    // A restore asks for a new start on the restored data.
    restart = context->restart_requested();
    context->backup_service().note_clock_at_end();
    return 0;
}

// No box can be shown without a display: the sentence goes to standard output,
// as the start-up boxes' text does, and into the log. The data folder is not
// locked yet; a line appended to the log of a copy already open harms nothing.
void log_toolkit_failure(const char* argv0, const QString& sentence, const QString& detail) {
    std::cout << sentence.toStdString() << "\n\n" << detail.toStdString() << std::endl;
    try {
        set_app_paths(resolve_paths(current_executable(argv0)));
        logging::setup_logging();
        logging::get(logging::APP_SOURCE)
            ->error("Falha ao iniciar: {}\n{}", sentence.toStdString(), detail.toStdString());
        logging::flush();
    } catch (const std::exception& e) {
        std::cerr << "plumaris: não foi possível escrever no log: " << e.what() << std::endl;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // First, so that every failure below can show its box.
    std::unique_ptr<ui::Application> app;
    if (ui::display_available()) {
        app = ui::start_application(
            argc, argv,
            [argv0 = argc > 0 ? argv[0] : nullptr](const QString& sentence, const QString& detail) {
                log_toolkit_failure(argv0, sentence, detail);
            });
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
        bool restart = false;
        const int code = run_program(app.get(), log_path, *instance, step, restart);
        if (restart) {
            // The new copy takes the locks this one lets go of here.
            instance.reset();
            ui::QtInteraction interaction;
            ui::start_again(interaction);
        }
        return code;
    } catch (const ui::StartupAbandoned&) {
        return 1;  // its box was shown and closed
    } catch (...) {
        auto error = std::current_exception();
        if (!log_path.empty()) {
            logging::log_exception(logging::APP_SOURCE, "Falha ao iniciar", error);
        }
        ui::show_startup_error(ui::startup_error_text(error, step, app_paths()), app != nullptr);
        return 1;
    }
}
