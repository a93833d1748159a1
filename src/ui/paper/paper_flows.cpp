/*
 * Saves the printed papers as PDF files and opens them. The public flows differ in the layout they
 * hand over and the name they propose; save_pdf does the rest in a fixed order: lay out, choose a
 * target, check it, draw, save, open. A refusal or a cancel on the way ends the flow with an empty
 * result, but a file that was saved and could not be opened still counts as saved. The movement
 * book's CSV takes the list export's path instead.
 */
#include "ui/paper/paper_flows.h"

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/paper/movement_book.h"
#include "domain/paper/paper_service.h"
#include "store/models/bird.h"
#include "ui/actions.h"
#include "ui/feedback.h"
#include "ui/interaction.h"
#include "ui/paper/list_exports.h"
#include "ui/paper/pdf_painter.h"
#include "ui/path_text.h"
#include "ui/statusbar.h"
#include "ui/text_labels.h"
#include "util/clock.h"
#include "util/desktop.h"

namespace plumaris::ui {

namespace {

namespace fs = std::filesystem;

QString today() {
    return qs(clock::today_iso());
}

// The proposed name must already carry its extension, which the callers include.
std::optional<QString> choose_pdf_target(Interaction& interaction, QWidget* parent,
                                         const QString& proposed) {
    FileChooserOptions options;
    options.title = QStringLiteral("Guardar PDF");
    options.default_extension = QStringLiteral(".pdf");
    options.initial_file = proposed;
    options.file_types = {{QStringLiteral("PDF"), QStringLiteral("*.pdf")},
                          {QStringLiteral("Todos os ficheiros"), QStringLiteral("*.*")}};
    return interaction.choose_save_file(options, parent);
}

// Lays out (before any chooser, so a refusal asks for nothing), saves and opens.
template <class Layout>
std::optional<fs::path> save_pdf(AppContext& context, Interaction& interaction,
                                 StatusBar* statusbar, QWidget* parent, Layout layout,
                                 const QString& proposed) {
    // Runs the layout once; the result is kept while the chooser is open and drawn only after a
    // target is chosen.
    const auto document = run_query(interaction, parent, layout);
    if (!document) {
        return std::nullopt;
    }
    const auto chosen = choose_pdf_target(interaction, parent, proposed);
    if (!chosen) {
        return std::nullopt;
    }
    PaperService& paper = context.paper_service();
    const fs::path target = to_path(*chosen);
    // The check comes first, so a target refused by an exception costs no drawing and never
    // reaches the save. Checking, drawing and saving share one run_query, so a failure in any of
    // them is reported the same way.
    auto saved = run_query(interaction, parent, [&] {
        paper.check_target(target);
        // The bytes need a name of their own because the view passed to save only points into
        // them. The size is given explicitly since PDF data may contain zero bytes.
        const QByteArray bytes = pdf_bytes(*document);
        return paper.save(
            target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
    if (!saved) {
        return std::nullopt;
    }
    const QString name = to_qstring(saved->filename());
    // The file is already written here, so a failure to open is caught and turned into a warning,
    // and the path is still returned. The status bar may be null; the warning box is shown either
    // way.
    try {
        desktop::open_path(*saved);
        if (statusbar) {
            statusbar->set_text(QStringLiteral("PDF gravado e aberto: %1").arg(name));
        }
    } catch (const desktop::OpenError&) {
        // Saved all the same: say where, and that it did not open.
        if (statusbar) {
            statusbar->set_text(QStringLiteral("PDF gravado: %1").arg(name));
        }
        show_warning(interaction, QStringLiteral("PDF"),
                     QStringLiteral("O PDF foi gravado, mas não foi possível abri-lo:\n%1")
                         .arg(to_qstring(*saved)),
                     parent);
    }
    return saved;
}

}  // namespace

// Makes a text usable within a file name by replacing characters Windows forbids there. Trimming
// comes before the underscores, or outer spaces would become underscores too: " PT 12/2024 " turns
// into " PT 12-2024 ", then "PT 12-2024", then "PT_12-2024".
QString file_name_part(QString text) {
    for (QChar c : QStringLiteral("/\\:*?\"<>|")) {
        text.replace(c, QLatin1Char('-'));
    }
    return text.trimmed().replace(QLatin1Char(' '), QLatin1Char('_'));
}

std::optional<fs::path> save_pedigree_pdf(AppContext& context, Interaction& interaction,
                                          StatusBar* statusbar, QWidget* parent,
                                          std::int64_t bird_id) {
    // Two levels of emptiness: the outer one means the lookup was refused and ends the flow, the
    // inner one that it gave no bird.
    const auto bird =
        run_query(interaction, parent, [&] { return context.bird_service().get_bird(bird_id); });
    if (!bird) {
        return std::nullopt;
    }
    // Without a bird or a ring number the id names the file, so id 42 gives "ave_42". A missing
    // bird does not stop the flow here; the layout is still asked for with the same id.
    const QString ring = *bird && !(*bird)->ring_number.empty()
                             ? file_name_part(qs((*bird)->ring_number))
                             : QStringLiteral("ave_%1").arg(bird_id);
    return save_pdf(
        context, interaction, statusbar, parent,
        [&] { return context.paper_service().pedigree_certificate(bird_id); },
        QStringLiteral("pedigree_%1_%2.pdf").arg(ring, today()));
}

// The layout captures by reference, which holds because save_pdf calls it before returning.
std::optional<fs::path> save_cage_cards_pdf(AppContext& context, Interaction& interaction,
                                            StatusBar& statusbar, QWidget* parent) {
    return save_pdf(
        context, interaction, &statusbar, parent,
        [&] { return context.paper_service().cage_cards(); },
        QStringLiteral("cartoes_gaiola_%1.pdf").arg(today()));
}

std::optional<fs::path> save_movement_book_pdf(AppContext& context, Interaction& interaction,
                                               StatusBar& statusbar, QWidget* parent, int year) {
    return save_pdf(
        context, interaction, &statusbar, parent,
        [&] { return context.paper_service().movement_book(year); },
        QStringLiteral("livro_registo_%1.pdf").arg(year));
}

// Unlike the PDF flows, this asks for the target before anything is produced, and shows the path
// in a box instead of opening the file.
std::optional<fs::path> save_movement_book_csv(AppContext& context, Interaction& interaction,
                                               StatusBar& statusbar, QWidget* parent, int year) {
    return save_list(interaction, statusbar, parent, movement_book_list(context, year),
                     ListFormat::csv);
}

// No year is proposed, so the prompt starts with the current one.
std::optional<int> ask_movement_book_year(Interaction& interaction, QWidget* parent) {
    return ask_year(interaction, parent, QStringLiteral("Livro de registo"),
                    QStringLiteral("Ano do livro de registo:"));
}

}  // namespace plumaris::ui
