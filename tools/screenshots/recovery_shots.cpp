#include "recovery_shots.h"

#include <QProgressBar>
#include <filesystem>
#include <stdexcept>

#include "app/app_context.h"
#include "domain/backup/backup_service.h"
#include "ui/background_task.h"
#include "ui/backup_list_dialog.h"
#include "ui/main_window.h"
#include "ui/startup_recovery.h"
#include "util/clock.h"
#include "util/paths.h"

namespace plumaris::screenshots {

namespace fs = std::filesystem;

void recovery_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                    ui::Interaction& interaction) {
    BackupService& backups = context.backup_service();
    // A few archives of the demo, on days of their own.
    for (int day = 1; day <= 3; ++day) {
        clock::FrozenClock at(2025, 3, day, 8, 30, 0);
        backups.create_backup();
    }

    Progress progress;
    ui::ProgressDialog box(QStringLiteral("A repor o backup"), progress, {}, &window);
    box.show();
    box.show_progress(0.42, QStringLiteral("A repor a base de dados"));
    shots.save(box, QStringLiteral("90_progress_box"));
    box.hide();

    ui::BackupListDialog list(backups.describe_backups(), &window);
    list.show();
    shots.save(list, QStringLiteral("91_backup_list"));
    list.hide();

    // The start-up error box, over a register that does not open.
    shots.save_modal(QStringLiteral("92_startup_error_restore"), [&] {
        try {
            ui::open_register(interaction, app_paths(), []() -> std::unique_ptr<AppContext> {
                throw std::runtime_error("file is not a database");
            });
        } catch (const ui::StartupAbandoned&) {
            // Closed by the shot, as "Fechar" would.
        }
    });

    // The register missing while its archives are there (a folder of their own).
    AppPaths missing = app_paths();
    missing.DB_PATH = missing.DATA_DIR / "perdida.db";
    shots.save_modal(QStringLiteral("93_startup_missing_register"),
                     [&] { ui::offer_missing_register(interaction, missing); });
}

}  // namespace plumaris::screenshots
