/*
 * Leads the breeder from a chosen file to stored birds through a chain in which each step needs
 * the result of the one before: path, file, column mapping, check of the rows, review and write.
 * Giving up or failing at any step ends the chain with false. The same check result goes from the
 * mapping to the review, the write and the report, so what is imported is what was reviewed. Its
 * refused rows can be saved from the review dialog and again after the import.
 */
#include "screens/birds/bird_import_flow.h"

#include <optional>

#include "app/app_context.h"
#include "domain/import/bird_file.h"
#include "domain/import/bird_import_service.h"
#include "domain/import/import_report.h"
#include "domain/import/refused_lines.h"
#include "screens/birds/dialogs/import_check_dialog.h"
#include "screens/birds/dialogs/import_mapping_dialog.h"
#include "ui/actions.h"
#include "ui/background_task.h"
#include "ui/feedback.h"
#include "ui/interaction.h"
#include "ui/path_text.h"
#include "ui/statusbar.h"
#include "util/clock.h"

namespace plumaris::ui {

namespace {

namespace fs = std::filesystem;
using bird_import::BirdFile;
using bird_import::ColumnMapping;
using bird_import::ImportCheck;

const QString TITLE = QStringLiteral("Importar aves");

std::optional<fs::path> choose_file(Interaction& ui, QWidget* parent) {
    FileChooserOptions options;
    options.title = TITLE;
    // The second type lets a file with another ending be chosen; whether it can be read is then
    // decided by the reader, not by the chooser.
    options.file_types = {
        {QStringLiteral("Folhas de cálculo e CSV"), QStringLiteral("*.csv *.txt *.xlsx")},
        {QStringLiteral("Todos os ficheiros"), QStringLiteral("*.*")}};
    const auto chosen = ui.choose_open_file(options, parent);
    return chosen ? std::optional<fs::path>(to_path(*chosen)) : std::nullopt;
}

// The mapping the breeder confirms, and the check of every row under it; the
// form opens again with the mapping after a refusal (two columns for a field).
std::optional<ImportCheck> map_and_check(Interaction& ui, QWidget* parent, AppContext& context,
                                         const BirdFile& file, const QString& file_name) {
    // Filled by the save callback below. It stays empty when the mapping form is given up, and
    // import_birds then stops without a message.
    std::optional<ImportCheck> check;
    run_form<ColumnMapping>(
        ui, parent,
        [&](const std::optional<ColumnMapping>& typed) -> std::optional<ColumnMapping> {
            // The first opening starts from a guess made on the header row; after a refusal the
            // mapping the breeder had set wins over the guess.
            ImportMappingDialog dialog(
                parent, file, file_name,
                typed.value_or(bird_import::guess_mapping(file.table.header)), &ui);
            ui.run_dialog(dialog);
            return dialog.result();
        },
        [&](const ColumnMapping& mapping) {
            // Runs before the rows are gone through, so a refused mapping brings the form back
            // without a progress box having opened.
            bird_import::check_mapping(mapping);
            check = run_here_with_progress_for(
                ui, parent, QStringLiteral("A verificar as linhas"), [&](const Progress& progress) {
                    return context.bird_import().check(file.table, mapping, &progress);
                });
        });
    return check;
}

// `parent` is the review dialog or the birds screen, depending on where the saving was asked for,
// so the prompts open over the right window.
void save_refused(Interaction& ui, QWidget* parent, const BirdFile& file,
                  const ImportCheck& check) {
    FileChooserOptions options;
    options.title = QStringLiteral("Guardar linhas recusadas");
    options.default_extension = QStringLiteral(".csv");
    options.file_types = {{QStringLiteral("CSV"), QStringLiteral("*.csv")},
                          {QStringLiteral("Todos os ficheiros"), QStringLiteral("*.*")}};
    // The day in the proposed name keeps the files of different days apart; two saves on one day
    // are offered the same name.
    options.initial_file =
        QStringLiteral("linhas_recusadas_%1.csv").arg(QString::fromStdString(clock::today_iso()));
    const auto chosen = ui.choose_save_file(options, parent);
    if (!chosen) {
        return;
    }
    const fs::path target = to_path(*chosen);
    // The message that the lines were saved depends on the write having succeeded. The header is
    // passed with the refused rows so that their columns can still be told apart in the new file.
    if (run_action(ui, parent, [&] {
            bird_import::write_refused_lines(target, file.table.header, check.refused);
        })) {
        show_info(ui, QStringLiteral("Exportação"),
                  QStringLiteral("Linhas recusadas guardadas:\n%1").arg(to_qstring(target)),
                  parent);
    }
}

}  // namespace

bool import_birds(Interaction& ui, StatusBar& statusbar, QWidget* parent, AppContext& context) {
    const auto path = choose_file(ui, parent);
    if (!path) {
        return false;
    }
    const auto file =
        run_query(ui, parent, TITLE, [&] { return bird_import::read_bird_file(*path); });
    if (!file) {
        return false;
    }
    const auto check = map_and_check(ui, parent, context, *file, to_qstring(path->filename()));
    if (!check) {
        return false;
    }
    ImportCheckDialog review(parent, *check);
    // The callback holds references to locals, which is sound because the dialog is run and closed
    // inside this function, before they go away.
    review.on_export_refused = [&] { save_refused(ui, &review, *file, *check); };
    // Accepting a review with no ready birds also ends here, so the import is not started for
    // nothing.
    if (ui.run_dialog(review) != QDialog::Accepted || check->ready.empty()) {
        return false;
    }
    // Two results are needed to tell the endings apart: `ran` is false when the import failed,
    // while `ran` true with `imported` empty means the progress box was cancelled. Only the second
    // still needs a message from here.
    std::optional<std::size_t> imported;
    const bool ran = run_action(ui, parent, TITLE, [&] {
        imported = run_here_with_progress_for(
            ui, parent, QStringLiteral("A importar as aves"), [&](const Progress& progress) {
                return context.bird_import().import_birds(*check, &progress);
            });
    });
    if (!ran) {
        return false;
    }
    if (!imported) {
        show_info(ui, TITLE, QStringLiteral("A importação foi cancelada: nenhuma ave foi gravada."),
                  parent);
        return false;
    }
    // The report has no full stop of its own: the status bar shows it as it is and the boxes below
    // add theirs.
    const QString report =
        QString::fromStdString(bird_import::import_report(*imported, check->refused.size()));
    statusbar.set_text(report);
    // The birds are already stored at this point, so the answer to the question only decides
    // whether a file is written; the function returns true either way.
    if (check->refused.empty()) {
        show_success(ui, TITLE, report + QStringLiteral("."), parent);
    } else if (ask_confirm(ui, TITLE,
                           report + QStringLiteral(".\n\nQueres guardar as linhas recusadas num "
                                                   "ficheiro CSV, para as corrigir?"),
                           QStringLiteral("question"), parent)) {
        save_refused(ui, parent, *file, *check);
    }
    return true;
}

}  // namespace plumaris::ui
