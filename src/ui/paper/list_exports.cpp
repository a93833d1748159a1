/*
 * Saves the program's lists as CSV or Excel files. Each builder packs a proposed name, the wording
 * and a writer into a ListExport, and save_list runs it: chooser, writer, status bar, then the
 * box. Building a list writes nothing, because the service is fetched from the context and called
 * only once a target is chosen. The writers hold the AppContext by reference, so a ListExport must
 * not outlive it. The builders take the year as given; ask_year is where its range is checked.
 */
#include "ui/paper/list_exports.h"

#include "app/app_context.h"
#include "domain/export/export_service.h"
#include "domain/paper/movement_book.h"
#include "domain/paper/yearly_record.h"
#include "ui/actions.h"
#include "ui/feedback.h"
#include "ui/interaction.h"
#include "ui/path_text.h"
#include "ui/statusbar.h"
#include "util/clock.h"

namespace plumaris::ui {

namespace {

namespace fs = std::filesystem;

QString today() {
    return QString::fromStdString(clock::today_iso());
}

// The format's own filter comes first and the one for all files second. The extension set in the
// branch also completes the proposed name.
FileChooserOptions chooser(ListFormat format, const QString& file_stem) {
    FileChooserOptions options;
    if (format == ListFormat::xlsx) {
        options.title = QStringLiteral("Guardar exportação Excel");
        options.default_extension = QStringLiteral(".xlsx");
        options.file_types = {{QStringLiteral("Excel"), QStringLiteral("*.xlsx")}};
    } else {
        options.title = QStringLiteral("Guardar exportação CSV");
        options.default_extension = QStringLiteral(".csv");
        options.file_types = {{QStringLiteral("CSV"), QStringLiteral("*.csv")}};
    }
    options.file_types.append({QStringLiteral("Todos os ficheiros"), QStringLiteral("*.*")});
    // Must follow the branch that sets the extension: the stem "financas_2024" with xlsx gives
    // "financas_2024.xlsx".
    options.initial_file = file_stem + options.default_extension;
    return options;
}

}  // namespace

// An empty result stands for both a cancelled chooser and a refused write, so a caller cannot tell
// the two apart.
std::optional<fs::path> save_list(Interaction& interaction, StatusBar& statusbar, QWidget* parent,
                                  const ListExport& list, ListFormat format) {
    const auto chosen = interaction.choose_save_file(chooser(format, list.file_stem), parent);
    if (!chosen) {
        return std::nullopt;
    }
    // run_query has already shown the refusal when this comes back empty, so the function just
    // returns, leaving the status bar and the box "Exportação" alone.
    auto saved =
        run_query(interaction, parent, [&] { return list.write(to_path(*chosen), format); });
    if (!saved) {
        return std::nullopt;
    }
    const QString kind =
        format == ListFormat::xlsx ? QStringLiteral("Excel") : QStringLiteral("CSV");
    // The texts go in through one arg call, so a file name holding something like "%1" is not
    // taken for a place marker. The name comes from the path the writer returned, not from the one
    // chosen.
    statusbar.set_text(
        QStringLiteral("%1 %2 exportado: %3").arg(kind, list.what, to_qstring(saved->filename())));
    show_info(interaction, QStringLiteral("Exportação"),
              QStringLiteral("%1:\n%2").arg(list.done, to_qstring(*saved)), parent);
    return saved;
}

// The date in the name is fixed when the list is built, not when it is saved.
ListExport birds_list(AppContext& context) {
    return {QStringLiteral("aves_%1").arg(today()), QStringLiteral("de aves"),
            QStringLiteral("Aves exportadas com sucesso"),
            [&context](const fs::path& path, ListFormat format) {
                ExportService& exports = context.export_service();
                return format == ListFormat::xlsx ? exports.export_birds_xlsx(path)
                                                  : exports.export_birds_csv(path);
            }};
}

ListExport clutches_list(AppContext& context) {
    return {QStringLiteral("posturas_%1").arg(today()), QStringLiteral("de posturas"),
            QStringLiteral("Posturas exportadas com sucesso"),
            [&context](const fs::path& path, ListFormat format) {
                ExportService& exports = context.export_service();
                return format == ListFormat::xlsx ? exports.export_clutches_xlsx(path)
                                                  : exports.export_clutches_csv(path);
            }};
}

// The year is captured by value because the writer runs after this function has returned; it also
// names the file, so the name and the contents agree.
ListExport finances_list(AppContext& context, int year) {
    return {QStringLiteral("financas_%1").arg(year), QStringLiteral("de finanças"),
            QStringLiteral("Finanças exportadas com sucesso"),
            [&context, year](const fs::path& path, ListFormat format) {
                ExportService& exports = context.export_service();
                return format == ListFormat::xlsx ? exports.export_finances_xlsx(path, year)
                                                  : exports.export_finances_csv(path, year);
            }};
}

// The writer goes through the movement book's own service instead of ExportService.
ListExport movement_book_list(AppContext& context, int year) {
    return {QStringLiteral("livro_registo_%1").arg(year), QStringLiteral("do livro de registo"),
            QStringLiteral("Livro de registo exportado com sucesso"),
            [&context, year](const fs::path& path, ListFormat format) {
                MovementBookService& book = context.movement_book();
                return format == ListFormat::xlsx ? book.export_xlsx(path, year)
                                                  : book.export_csv(path, year);
            }};
}

// The stem differs from the movement book's, so for 2024 the two proposals are
// "registo_movimentos_2024" and "livro_registo_2024" and do not collide in one folder.
ListExport yearly_record_list(AppContext& context, int year) {
    return {QStringLiteral("registo_movimentos_%1").arg(year),
            QStringLiteral("do registo anual de movimentos"),
            QStringLiteral("Registo anual de movimentos exportado com sucesso"),
            [&context, year](const fs::path& path, ListFormat format) {
                YearlyRecordService& record = context.yearly_record();
                return format == ListFormat::xlsx ? record.export_xlsx(path, year)
                                                  : record.export_csv(path, year);
            }};
}

// The prompt is shown once: after a wrong entry the caller gets nothing, as on a cancel, and has
// to ask again itself.
std::optional<int> ask_year(Interaction& interaction, QWidget* parent, const QString& title,
                            const QString& prompt, std::optional<int> proposed) {
    const QString shown =
        proposed ? QString::number(*proposed) : QString::fromStdString(clock::format_local("%Y"));
    const auto typed = interaction.ask_text(title, prompt, shown, parent);
    if (!typed) {
        return std::nullopt;
    }
    bool number = false;
    // toInt clears the flag for empty text, for text such as "20a4" and for numbers too large for
    // an int. " 2024 " passes, while 0 and 10000 convert but fail the range check.
    const int year = typed->trimmed().toInt(&number);
    if (!number || year < 1 || year > 9999) {
        show_error(interaction, QStringLiteral("Erro"), QStringLiteral("Ano inválido."), parent);
        return std::nullopt;
    }
    return year;
}

}  // namespace plumaris::ui
