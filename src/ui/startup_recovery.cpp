/*
 * Gets start-up past a database that is missing or will not open, by restoring a backup.
 * offer_missing_register deals with the absent file; open_register wraps the opening itself in a
 * loop. Both use the same helpers to count archives, ask the user and run the restore. Their
 * BackupService stands on a DatabaseManager that is not opened here. After a restore,
 * open_register calls build again, while offer_missing_register returns true and leaves the
 * opening to its caller.
 */
#include "ui/startup_recovery.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <vector>

#include "app/app_context.h"
#include "domain/backup/backup_pruning.h"
#include "domain/backup/backup_service.h"
#include "store/database.h"
#include "ui/actions.h"
#include "ui/background_task.h"
#include "ui/backup_list_dialog.h"
#include "ui/feedback.h"
#include "ui/interaction.h"
#include "ui/path_text.h"
#include "ui/restore_flow.h"
#include "ui/startup.h"
#include "util/file_faults.h"
#include "util/logging.h"
#include "util/path_text.h"
#include "util/paths.h"

namespace plumaris::ui {

namespace {

namespace fs = std::filesystem;

auto app_log() {
    return logging::get(logging::APP_SOURCE);
}

// A box of the start-up with buttons of its own, through the Interaction; the
// object name of the button pressed (empty for Escape or the close button).
struct Choice {
    // Becomes the button's object name and so the answer callers compare with; it must be unique
    // within a box.
    const char* name;
    QString text;
    QMessageBox::ButtonRole role;
};

QString ask_choice(Interaction& ui, QMessageBox::Icon icon, const QString& title,
                   const QString& text, const QString& informative,
                   const std::vector<Choice>& choices) {
    QMessageBox box(icon, title, text);
    box.setObjectName(QStringLiteral("arranque.box"));
    box.setTextFormat(Qt::PlainText);  // a trace names templates such as vector<int>
    box.setInformativeText(informative);
    for (const auto& choice : choices) {
        QPushButton* button = box.addButton(choice.text, choice.role);
        button->setObjectName(QString::fromUtf8(choice.name));
        // An accept choice becomes the default button and a reject choice the one for Escape. The
        // box of open_register has no accept choice, so no default is set for it here.
        if (choice.role == QMessageBox::AcceptRole) {
            box.setDefaultButton(button);
        }
        if (choice.role == QMessageBox::RejectRole) {
            box.setEscapeButton(button);
        }
    }
    ui.run_dialog(box);
    // With no button recorded the name is empty, which both callers treat like "Fechar".
    return box.clickedButton() ? box.clickedButton()->objectName() : QString();
}

std::vector<ArchiveSummary> read_archives(Interaction& ui, BackupService& backups) {
    const auto read = run_query(ui, nullptr, [&] {
        return run_with_progress_for(
            ui, nullptr, QStringLiteral("A ler os backups"),
            [&](const Progress& progress) { return backups.describe_backups(&progress); });
    });
    // Two layers are unwrapped, one from run_query and one from run_with_progress_for. If either
    // is empty the caller gets an empty list, with no sign of which it was.
    return read && *read ? **read : std::vector<ArchiveSummary>{};
}

// The archives of the backups folder named as the program names them, without
// reading any.
std::size_t program_archives(BackupService& backups) {
    std::size_t count = 0;
    try {
        for (const auto& archive : backups.list_backups()) {
            // Other files in the folder add nothing: of three files with two names that parse, the
            // count is 2.
            count += backup_pruning::parse_name(utf8_of(archive.filename())) ? 1 : 0;
        }
    } catch (const std::exception& e) {
        // A folder that cannot be listed is logged and counts as 0, so start-up goes on without
        // offering a restore.
        app_log()->warn("Não foi possível ler a pasta dos backups: {}", e.what());
    }
    return count;
}

// The facts are tested for presence first because the other two tests read through them. An
// archive without facts counts as holding no data.
bool holds_data(const ArchiveSummary& archive) {
    return archive.facts && !archive.facts->damaged && !archive.facts->empty_register();
}

// The list, then the restore of the one chosen, until one is restored or the
// user goes back.
bool choose_and_restore(Interaction& ui, BackupService& backups,
                        const std::vector<ArchiveSummary>& archives) {
    // A restore that does not end as restored brings the list back, built anew from the same
    // archives; the folder is not read again. Choosing nothing is the way out without a restore.
    for (;;) {
        BackupListDialog list(archives, nullptr);
        ui.run_dialog(list);
        const auto chosen = list.chosen();
        if (!chosen) {
            return false;
        }
        if (restore_archive(ui, nullptr, backups, *chosen) == RestoreOutcome::restored) {
            return true;
        }
    }
}

// Needs an archive with facts, which holds_data has checked for the one passed in. At most 16
// characters of its name are kept.
QString described(const ArchiveSummary& archive) {
    const auto& facts = *archive.facts;
    return QStringLiteral("%1, com %2 aves, %3 casais e %4 posturas")
        .arg(QString::fromStdString(archive.named).left(16), QString::number(facts.birds),
             QString::number(facts.pairs), QString::number(facts.clutches));
}

}  // namespace

bool offer_missing_register(Interaction& ui, const AppPaths& paths) {
    // A file that is plainly absent leaves ec clear. An error means its absence is not
    // established, so nothing is offered and the opening is left to meet the cause.
    if (std::error_code ec; fs::exists(paths.DB_PATH, ec) || ec) {
        return true;
    }
    DatabaseManager none(paths.DB_PATH);  // never opened: the backups' paths only
    BackupService backups(none);
    // Counting names comes before reading contents, so a first start shows no progress for an
    // empty folder.
    if (program_archives(backups) == 0) {
        return true;  // a first start: nothing to offer
    }
    std::vector<ArchiveSummary> archives = read_archives(ui, backups);
    // Picks the first archive with data, which is the newest as long as describe_backups lists
    // newest first: of an empty, a damaged and a good one, the third. The iterator stays valid
    // because archives is not changed afterwards.
    const auto newest = std::find_if(archives.begin(), archives.end(), holds_data);
    if (newest == archives.end()) {
        return true;  // nothing but an empty register's archives, or none at all
    }
    app_log()->warn("A base de dados {} não existe e a pasta dos backups tem {} backups",
                    paths.DB_PATH.string(), archives.size());
    // The number covers all the archives read, those without data included; the description is of
    // the newest one with data.
    const QString text =
        QStringLiteral(
            "Não foi encontrada a base de dados %1, mas a pasta dos backups tem %2 deste "
            "programa. O mais recente com dados é de %3.")
            .arg(to_qstring(paths.DB_PATH),
                 archives.size() == 1 ? QStringLiteral("um backup")
                                      : QStringLiteral("%1 backups").arg(archives.size()),
                 described(*newest));
    const QString informative = QStringLiteral(
        "Podes repor esse backup, escolher outro, ou começar um registo vazio. Os backups ficam "
        "guardados em qualquer caso.");
    // A restore that did not succeed, or going back from the list, asks the same question again. A
    // restore, an empty start or closing ends the loop.
    for (;;) {
        const QString answer = ask_choice(
            ui, QMessageBox::Warning, QStringLiteral("Base de dados não encontrada"), text,
            informative,
            {{"arranque.restore_newest", QStringLiteral("Repor o mais recente"),
              QMessageBox::AcceptRole},
             {"arranque.choose", QStringLiteral("Escolher outro backup…"), QMessageBox::ActionRole},
             {"arranque.start_empty", QStringLiteral("Começar vazio"), QMessageBox::ActionRole},
             {"arranque.close", QStringLiteral("Fechar"), QMessageBox::RejectRole}});
        if (answer == QLatin1String("arranque.restore_newest")) {
            if (restore_archive(ui, nullptr, backups, newest->path) == RestoreOutcome::restored) {
                return true;
            }
        } else if (answer == QLatin1String("arranque.choose")) {
            if (choose_and_restore(ui, backups, archives)) {
                return true;
            }
        } else if (answer == QLatin1String("arranque.start_empty")) {
            app_log()->warn("Escolhido começar um registo vazio; os {} backups ficam guardados",
                            archives.size());
            // No file is created here; true just lets start-up go on.
            return true;
        } else {
            app_log()->info("Arranque terminado sem base de dados, a pedido do utilizador");
            return false;
        }
    }
}

std::unique_ptr<AppContext> open_register(
    Interaction& ui, const AppPaths& paths,
    const std::function<std::unique_ptr<AppContext>()>& build) {
    // Each round tries to open once. The loop ends by returning the context or by throwing
    // StartupAbandoned.
    for (;;) {
        std::exception_ptr error;
        try {
            return build();
        } catch (...) {
            // Kept so that the log, the diagnosis and the text can use the error after the catch
            // block has ended.
            error = std::current_exception();
        }
        logging::log_exception(logging::APP_SOURCE, "Falha ao abrir a base de dados", error);
        DatabaseManager unopened(paths.DB_PATH);  // not opened again: its paths only
        BackupService backups(unopened);
        // Only a damaged database calls for a backup: one the machine keeps from
        // opening (a full disk, a permission, another program) is healthy, and
        // replacing it would lose what was saved since.
        const bool damaged =
            file_faults::diagnose(error, paths).fault == file_faults::Fault::damaged;
        // Zero stands both for "not damaged" and for "no archives". The button, the informative
        // text and the restore_offered flag all hang on this number, so they agree with each
        // other.
        const std::size_t archives = damaged ? program_archives(backups) : 0;
        const QString text = startup_error_text(error, StartupStep::database, paths,
                                                /*restore_offered=*/archives > 0);
        std::vector<Choice> choices;
        if (archives > 0) {
            choices.push_back(
                {"arranque.restore", QStringLiteral("Repor backup…"), QMessageBox::ActionRole});
        }
        choices.push_back({"arranque.close", QStringLiteral("Fechar"), QMessageBox::RejectRole});
        // One archive gives "o backup que lá está", three give "um dos 3 backups". The value goes
        // unused when there are none.
        const QString which = archives == 1 ? QStringLiteral("o backup que lá está")
                                            : QStringLiteral("um dos %1 backups").arg(archives);
        const QString informative =
            archives == 0 ? QString()
                          : QStringLiteral(
                                "Com «Repor backup…» escolhes %1 e o Plumaris repõe-no "
                                "aqui; a base de dados atual fica guardada antes, tal "
                                "como está.")
                                .arg(which);
        const QString answer =
            ask_choice(ui, QMessageBox::Critical, QStringLiteral("Erro ao iniciar"), text,
                       informative, choices);
        // The order matters: the archives are read after the user asks for a restore, not before.
        // Going back from the list ends start-up just as closing the box does.
        if (answer != QLatin1String("arranque.restore") ||
            !choose_and_restore(ui, backups, read_archives(ui, backups))) {
            throw StartupAbandoned();
        }
        app_log()->info("Backup reposto no arranque; a abrir de novo a base de dados");
    }
}

void start_again(Interaction& ui) {
    const QString program = QCoreApplication::applicationFilePath();
    // The first argument is the program's own name, which startDetached supplies itself, so mid(1)
    // passes on the rest.
    if (QProcess::startDetached(program, QCoreApplication::arguments().mid(1))) {
        app_log()->info("A abrir de novo o Plumaris depois do restauro");
        return;
    }
    app_log()->error("Não foi possível abrir de novo o Plumaris ({})", program.toStdString());
    // The restore is already done by now, so a failed launch is told to the user and not thrown.
    show_info(ui, QStringLiteral("Backup"),
              QStringLiteral("O backup foi reposto, mas o Plumaris não conseguiu abrir-se de "
                             "novo: abre-o tu para trabalhar com os dados repostos."));
}

}  // namespace plumaris::ui
