/*
 * Takes an archive through validation, a confirmation that lists its contents, and the restore
 * itself. The validated copy is carried from the first step to the last, and each way out is
 * mapped to one RestoreOutcome. Live data is not touched before the user has answered yes.
 */
#include "ui/restore_flow.h"

#include <optional>
#include <utility>

#include "domain/backup/backup_service.h"
#include "ui/actions.h"
#include "ui/background_task.h"
#include "ui/feedback.h"

namespace plumaris::ui {

namespace fs = std::filesystem;

QString restore_question(const BackupValidation& checked) {
    const QString app_version = checked.app_version && !checked.app_version->empty()
                                    ? QString::fromStdString(*checked.app_version)
                                    : QStringLiteral("-");
    // A schema version of 0 is shown as "-", the same as an absent one.
    const QString schema = checked.db_schema_version && *checked.db_schema_version != 0
                               ? QString::number(*checked.db_schema_version)
                               : QStringLiteral("-");
    // The line carries its own line break, so without files %6 disappears and one blank line still
    // separates the counts from the next paragraph.
    const QString files =
        checked.files > 0
            ? QStringLiteral("Fotos e documentos: %1\n").arg(QString::number(checked.files))
            : QString();
    return QStringLiteral(
               "O backup foi validado com sucesso.\n\nVersão do programa: %1\nVersão da base de "
               "dados: %2\nAves: %3\nCasais: %4\nPosturas: %5\n%6\nA base de dados atual será "
               "guardada automaticamente antes do restauro.\n\nQueres continuar?")
        .arg(app_version, schema, QString::number(checked.birds), QString::number(checked.pairs),
             QString::number(checked.clutches), files);
}

RestoreOutcome restore_archive(Interaction& ui, QWidget* parent, BackupService& backups,
                               const fs::path& archive) {
    // The checked copy waits through the question; going back removes it, and a
    // yes puts exactly it in place without reading the archive again.
    auto checked = run_query(ui, parent, QStringLiteral("Backup inválido"), [&] {
        return run_with_progress_for(
            ui, parent, QStringLiteral("A validar o backup"),
            [&](const Progress& progress) { return backups.validate_backup(archive, &progress); });
    });
    // Two layers are told apart here: an empty outer value means the validation failed, while an
    // empty inner one means the user cancelled it.
    if (!checked) {
        return RestoreOutcome::failed;
    }
    if (!*checked) {
        return RestoreOutcome::cancelled;
    }
    if (!ask_confirm(ui, restore_question((*checked)->summary()),
                     {.title = QStringLiteral("Repor Backup"),
                      .icon = QStringLiteral("question"),
                      .parent = parent,
                      .destroys_data = true})) {
        return RestoreOutcome::cancelled;
    }
    // run_action reports only whether the step failed; this flag, set inside the lambda, tells a
    // finished restore from a cancelled one.
    bool done = false;
    if (!run_action(ui, parent, [&] {
            done = run_with_progress(ui, parent, QStringLiteral("A repor o backup"),
                                     [&](const Progress& progress) {
                                         // The checked copy is moved from here, so it must not be
                                         // used after this call.
                                         backups.restore_backup(std::move(**checked), &progress);
                                     });
        })) {
        // Nothing was replaced; the program goes on with the data it has.
        return RestoreOutcome::failed;
    }
    if (!done) {
        show_info(ui, QStringLiteral("Backup"),
                  QStringLiteral("O restauro foi cancelado: a base de dados, as fotos e os "
                                 "backups ficaram como estavam."),
                  parent);
        return RestoreOutcome::cancelled;
    }
    return RestoreOutcome::restored;
}

}  // namespace plumaris::ui
