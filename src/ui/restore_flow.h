#pragma once

#include <QString>
#include <filesystem>

class QWidget;

namespace plumaris {
class BackupService;
struct BackupValidation;
}  // namespace plumaris

// Restoring an archive, the same from the settings page and from the start-up
// boxes: the validation behind a progress box, the question with what the
// archive holds, the restore behind another progress box. Both long steps run
// away from the interface's thread and can be cancelled, leaving everything as
// it was.
namespace plumaris::ui {

class Interaction;

// "O backup foi validado com sucesso." and what the archive holds, then the
// question.
QString restore_question(const BackupValidation& checked);

enum class RestoreOutcome {
    restored,   // the archive is live
    cancelled,  // the user stopped it, or answered no: nothing changed
    failed,     // refused or failed; its box was shown
};

// A refusal of the validation is shown under "Backup inválido", a failure of the
// restore under "Erro"; a restore cancelled is said to have changed nothing.
RestoreOutcome restore_archive(Interaction& ui, QWidget* parent, BackupService& backups,
                               const std::filesystem::path& archive);

}  // namespace plumaris::ui
