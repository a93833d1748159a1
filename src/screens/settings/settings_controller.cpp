/*
 * Carries out what the settings page's buttons ask for and keeps the page showing the current
 * species and a log. The constructor hands the view its callbacks; a click runs the matching
 * method, which asks the user for whatever is missing and then calls a service or an export
 * helper. Results of run_query and of the dialogs are optionals, and an empty one ends the method
 * early with nothing further changed. The species labels are read again on two collection events,
 * while the log is read at start and on request. The view, context, status bar and interaction are
 * held by reference, so they must outlive the controller.
 */
#include "screens/settings/settings_controller.h"

#include <QFileInfo>

#include "app/app_context.h"
#include "domain/backup/backup_service.h"
#include "domain/collections/collection_service.h"
#include "domain/export/export_service.h"
#include "screens/settings/calendar_controller.h"
#include "screens/settings/settings_view.h"
#include "store/event_bus.h"
#include "store/models/collection.h"
#include "ui/actions.h"
#include "ui/background_task.h"
#include "ui/elided_text.h"
#include "ui/event_links.h"
#include "ui/feedback.h"
#include "ui/main_window.h"
#include "ui/module_host.h"
#include "ui/paper/list_exports.h"
#include "ui/paper/paper_flows.h"
#include "ui/path_text.h"
#include "ui/restore_flow.h"
#include "ui/statusbar.h"
#include "ui/text_labels.h"
#include "util/clock.h"

namespace plumaris::ui {

namespace {

namespace fs = std::filesystem;

// Upper limit for the log text handed to the view: of a log with 1000 lines the page gets the last
// 300, and a shorter log arrives whole.
constexpr int LOG_TAIL_LINES = 300;

QString file_name(const fs::path& path) {
    return to_qstring(path.filename());
}

}  // namespace

SettingsController::SettingsController(SettingsView& view, AppContext& context,
                                       StatusBar& statusbar, Interaction& interaction)
    : view_(view), context_(context), statusbar_(statusbar), interaction_(interaction) {
    // The callbacks capture this, so they may run only while the controller exists. CSV and Excel
    // buttons share one method and differ in the format bound here.
    view_.on_backup = [this] { create_backup(); };
    view_.on_restore = [this] { restore_backup(); };
    view_.on_rename = [this] { rename_collection(); };
    view_.on_export_birds = [this] { export_birds(ListFormat::csv); };
    view_.on_export_clutches = [this] { export_clutches(ListFormat::csv); };
    view_.on_export_finances = [this] { export_finances(ListFormat::csv); };
    view_.on_export_movement_book_csv = [this] { export_movement_book(ListFormat::csv); };
    view_.on_export_birds_xlsx = [this] { export_birds(ListFormat::xlsx); };
    view_.on_export_clutches_xlsx = [this] { export_clutches(ListFormat::xlsx); };
    view_.on_export_finances_xlsx = [this] { export_finances(ListFormat::xlsx); };
    view_.on_export_movement_book_xlsx = [this] { export_movement_book(ListFormat::xlsx); };
    view_.on_export_movement_book_pdf = [this] { export_movement_book_pdf(); };
    view_.on_refresh_logs = [this] { refresh_logs(); };
    view_.on_open_logs_folder = [this] { open_logs_folder(); };
    // Both events lead to the same fresh read and the payload is ignored, so the labels depend on
    // the context's state at that moment and not on what the event carried.
    for (const char* event : {events::COLLECTION_CHANGED, events::COLLECTIONS_CHANGED}) {
        subscribe(context_.event_bus(), event, this,
                  [this](const EventPayload&) { refresh_current_collection(); });
    }
    // The view starts out showing no species and no log; these two calls replace that with the
    // real state before any event or click arrives.
    refresh_current_collection();
    refresh_logs();
    // The group belongs to the view, its controller to this object. The calendar's two callbacks
    // are therefore not among those set above.
    calendar_ = std::make_unique<CalendarController>(view_.calendar_group(), context_, statusbar_,
                                                     interaction_);
}

// Defined here and not in the header, because destroying the unique_ptr needs the complete
// CalendarController, which the header only declares.
SettingsController::~SettingsController() = default;

// Reads the species by its id each time instead of keeping a copy. No current id and an id the
// service finds nothing for end alike: both labels get an empty name, and the view disables
// renaming.
void SettingsController::refresh_current_collection() {
    std::optional<Collection> current;
    if (context_.current_collection_id()) {
        current = context_.collection_service().get_collection(*context_.current_collection_id());
    }
    const std::optional<QString> name =
        current ? std::optional<QString>(qs(current->name)) : std::nullopt;
    view_.set_current_collection_name(name);
    view_.set_export_species_name(name);
}

// Shows the tail of the first log in the service's list, under its bare file name without the
// folder.
void SettingsController::refresh_logs() {
    run_action(interaction_, &view_, [&] {
        BackupService& backups = context_.backup_service();
        const auto logs = backups.list_logs();
        // front() on an empty list would be undefined, so this case leaves early; the two empty
        // strings make the view show its placeholder texts.
        if (logs.empty()) {
            view_.set_log_content({}, {});
            return;
        }
        const QString content = qs(backups.read_log_tail(logs.front(), LOG_TAIL_LINES));
        view_.set_log_content(file_name(logs.front()), content);
    });
}

void SettingsController::open_logs_folder() {
    run_action(interaction_, &view_, [&] { context_.backup_service().open_logs_folder(); });
}

void SettingsController::create_backup() {
    // With the photos it carries an archive can take a while: behind a progress
    // box, the window answering.
    const auto made = run_query(interaction_, &view_, [&] {
        // The result is wrapped twice: run_query adds an outer optional around the one the backup
        // itself gives, and the two empty cases below mean different things.
        return run_with_progress_for(interaction_, &view_, QStringLiteral("A criar o backup"),
                                     [&](const Progress& progress) {
                                         return context_.backup_service().create_backup(&progress);
                                     });
    });
    if (!made) {
        return;
    }
    // The outer optional is filled but the inner one is empty: the backup was cancelled, which
    // merits a line in the status bar and no message box.
    if (!*made) {
        statusbar_.set_text(QStringLiteral("Backup cancelado."));
        return;
    }
    const auto& archive = *made;
    statusbar_.set_text(QStringLiteral("Backup criado: %1").arg(file_name(*archive)));
    show_info(interaction_, QStringLiteral("Backup"),
              QStringLiteral("Backup criado com sucesso:\n%1").arg(to_qstring(*archive)), &view_);
}

// Goes from listing the archives to choosing one, restoring it and restarting. Leaving at any step
// before the restore keeps the program running as it was.
void SettingsController::restore_backup() {
    BackupService& backups = context_.backup_service();
    FileChooserOptions options;
    options.title = QStringLiteral("Selecionar backup");
    options.file_types = {{QStringLiteral("Backup ZIP"), QStringLiteral("*.zip")},
                          {QStringLiteral("Todos os ficheiros"), QStringLiteral("*.*")}};
    const auto archives = run_query(interaction_, &view_, [&] { return backups.list_backups(); });
    if (!archives) {
        return;
    }
    // The dialog opens in the folder of the first archive listed. With no archives the folder
    // stays unset, and the user can still pick a file from elsewhere.
    if (!archives->empty()) {
        options.initial_dir = to_qstring(archives->front().parent_path());
    }
    const auto chosen = interaction_.choose_open_file(options, &view_);
    if (!chosen) {
        return;
    }
    if (restore_archive(interaction_, &view_, backups, to_path(*chosen)) !=
        RestoreOutcome::restored) {
        return;
    }
    show_info(interaction_, QStringLiteral("Backup"),
              QStringLiteral("Backup reposto com sucesso. O Plumaris vai fechar e abrir de novo "
                             "com os dados repostos."),
              &view_);
    // Every screen holds data read before the restore: the program ends here and
    // starts again on the restored data.
    context_.request_restart();
    // Comes after the restart request on purpose: closing first could end the program with nothing
    // having asked for the new start.
    close_program(&view_);
}

void SettingsController::rename_collection() {
    // The view disables the button without a species, but this method is public and dereferences
    // the id below, so it checks for itself.
    if (!context_.current_collection_id()) {
        show_info(interaction_, QStringLiteral("Renomear espécie"),
                  QStringLiteral("Seleciona uma espécie primeiro."), &view_);
        return;
    }
    // Copied before the dialog opens, so the new name goes to the species that was current when
    // the user asked, even if the selection changes meanwhile.
    const std::int64_t id = *context_.current_collection_id();
    // Again two optionals: an empty outer one stops here, while an empty inner one, no such
    // species, only makes the dialog start with an empty field.
    const auto current = run_query(
        interaction_, &view_, [&] { return context_.collection_service().get_collection(id); });
    if (!current) {
        return;
    }
    const auto typed = interaction_.ask_text(QStringLiteral("Mudar nome da aba"),
                                             QStringLiteral("Novo nome da espécie:"),
                                             *current ? qs((*current)->name) : QString(), &view_);
    if (!typed) {
        return;
    }
    // The text goes to the service as typed, even when empty. The messages below use the name that
    // comes back, so they show what was stored.
    const auto renamed = run_query(interaction_, &view_, [&] {
        return context_.collection_service().rename_collection(id, typed->toStdString());
    });
    if (!renamed) {
        return;
    }
    statusbar_.set_text(QStringLiteral("Espécie renomeada: %1").arg(qs(renamed->name)));
    show_info(interaction_, QStringLiteral("Espécie"),
              QStringLiteral("Nome atualizado para: %1").arg(elide_in_message(qs(renamed->name))),
              &view_);
}

void SettingsController::export_birds(ListFormat format) {
    save_list(interaction_, statusbar_, &view_, birds_list(context_), format);
}

void SettingsController::export_clutches(ListFormat format) {
    save_list(interaction_, statusbar_, &view_, clutches_list(context_), format);
}

// The year is asked, the current one proposed: in January the accountant wants
// the year just ended.
void SettingsController::export_finances(ListFormat format) {
    // An empty year means the question was not answered, and no list is built or saved.
    if (const auto year = ask_year(interaction_, &view_, QStringLiteral("Finanças"),
                                   QStringLiteral("Ano das finanças a exportar:"))) {
        save_list(interaction_, statusbar_, &view_, finances_list(context_, *year), format);
    }
}

void SettingsController::export_movement_book(ListFormat format) {
    if (const auto year = ask_movement_book_year(interaction_, &view_)) {
        save_list(interaction_, statusbar_, &view_, movement_book_list(context_, *year), format);
    }
}

void SettingsController::export_movement_book_pdf() {
    // The same question as for the CSV and Excel versions of the book, but the pages have a saving
    // function of their own and no ListFormat.
    if (const auto year = ask_movement_book_year(interaction_, &view_)) {
        save_movement_book_pdf(context_, interaction_, statusbar_, &view_, *year);
    }
}

// Pairs two functions: the first creates the view as a child of the host, the second its
// controller. The static_cast is unchecked and holds because the view passed in is the one the
// first function made.
ModuleFactory settings_module() {
    return {[](ModuleEnv& env) -> QWidget* { return new SettingsView(&env.host); },
            [](ModuleEnv& env, QWidget* view) -> std::unique_ptr<QObject> {
                return std::make_unique<SettingsController>(
                    *static_cast<SettingsView*>(view), env.context, env.statusbar, env.interaction);
            }};
}

}  // namespace plumaris::ui
