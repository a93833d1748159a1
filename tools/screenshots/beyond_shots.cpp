/*
 * Takes the pictures that need a particular subject from the register: a related couple in the
 * pair form, then three paper documents saved as PDFs with their first pages as images. The entry
 * function at the end selects the species tab, then hands each subject to one of two helpers. The
 * subjects are searched for in the current data, so no bird id is fixed here. A missing related
 * couple only skips its two pictures, while an image that cannot be written ends the run with an
 * exception.
 */
#include "beyond_shots.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <stdexcept>

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/paper/paper_service.h"
#include "domain/pedigree/pedigree_service.h"
#include "screens/pairs/dialogs/pair_form_dialog.h"
#include "screens/pairs/dialogs/pair_inbreeding_note.h"
#include "ui/main_window.h"
#include "ui/paper/pdf_painter.h"
#include "ui/path_text.h"
#include "util/clock.h"

namespace plumaris::screenshots {

namespace {

// A male and a female of the species with a parent in common: the form warns.
std::optional<std::pair<Bird, Bird>> related_pair(AppContext& context) {
    BirdService& birds = context.bird_service();
    const auto males = birds.list_birds_by_sex("M");
    const auto females = birds.list_birds_by_sex("F");
    for (const Bird& female : females) {
        const auto her = birds.get_parents(*female.id);
        // A female with no recorded father is skipped here because two empty optionals compare
        // equal: without this test, she would match the first male whose father is also unknown.
        // Only fathers are compared, so sharing just a mother does not count.
        if (!her || !her->father_bird_id) {
            continue;
        }
        for (const Bird& male : males) {
            const auto his = birds.get_parents(*male.id);
            if (his && his->father_bird_id == her->father_bird_id) {
                return std::pair{male, female};
            }
        }
    }
    return std::nullopt;
}

// The active bird with the longest recorded ancestry, the most inbred first.
std::int64_t best_documented_bird(AppContext& context) {
    std::int64_t chosen = 0;
    // Pairs compare by generations first and by coefficient only on a tie: {3, 0.0} beats {2,
    // 0.25}, and {3, 0.125} beats {3, 0.0}. Starting at -1 lets a bird with no known generations
    // be chosen, so 0 is returned only for an empty list. The strict comparison keeps the earlier
    // bird when two are equal.
    std::pair<int, double> most{-1, 0};
    for (const Bird& bird : context.bird_service().list_birds()) {
        const InbreedingReport report = context.pedigree_service().bird_inbreeding(*bird.id);
        const std::pair<int, double> weight{report.generations, report.coefficient};
        if (weight > most) {
            most = weight;
            chosen = *bird.id;
        }
    }
    return chosen;
}

// Writes the PDF into the output folder and its first page beside it as a PNG:
// drawn from the file by poppler's pdftoppm where installed, else by our own
// painter from the same pages.
void write_and_picture(Shooter& shots, AppContext& context, const paper::Document& document,
                       const QString& name) {
    const QString pdf = shots.folder().filePath(name + QStringLiteral(".pdf"));
    const QByteArray bytes = ui::pdf_bytes(document);
    // The view carries an explicit length because PDF data may hold zero bytes, and it borrows
    // from bytes, which must stay alive until save returns.
    context.paper_service().save(
        ui::to_path(pdf),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    std::printf("%s\n", pdf.toLocal8Bit().constData());
    const QString png_base = shots.folder().filePath(name);
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (!renderer.isEmpty()) {
        QProcess process;
        // Page 1 here is page index 0 for the fallback painter, and both draw at 110 dots per
        // inch. With -singlefile, pdftoppm adds .png to the base name itself, without a page
        // number, so both routes give the same file name.
        process.start(renderer,
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                       QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, png_base});
        // A failed start, a wait over 60 seconds or a non-zero exit code all fall through to the
        // painter below. Leaving the block destroys the QProcess, which kills a renderer still
        // running before the same PNG is written again.
        if (process.waitForFinished(60000) && process.exitCode() == 0) {
            std::printf("%s.png\n", png_base.toLocal8Bit().constData());
            return;
        }
    }
    if (!ui::page_image(document, 0, 110).save(png_base + QStringLiteral(".png"))) {
        throw std::runtime_error("Não foi possível gravar " + png_base.toStdString() + ".png");
    }
    std::printf("%s.png\n", png_base.toLocal8Bit().constData());
}

void pair_form_warning(Shooter& shots, ui::MainWindow& window, AppContext& context,
                       ui::Interaction& interaction) {
    const auto pair = related_pair(context);
    if (!pair) {
        std::fprintf(stderr, "Sem casal aparentado no aviário: o aviso não é fotografado.\n");
        return;
    }
    PairInput initial;
    initial.male_bird_id = pair->first.id;
    initial.female_bird_id = pair->second.id;
    ui::PairFormDialog form(&window, QStringLiteral("Novo Casal"),
                            context.bird_service().list_birds_by_sex("M"),
                            context.bird_service().list_birds_by_sex("F"), initial, interaction);
    ui::attach_inbreeding_note(form, context, interaction);
    ui::attach_genetics_button(form, context, interaction);
    // The size is set after leaving any maximised state, so that the window takes it.
    form.showNormal();
    form.resize(1280, 860);
    shots.save(form, QStringLiteral("70_pair_form_inbreeding"));
    form.resize(form.minimumSize());
    shots.save(form, QStringLiteral("71_pair_form_inbreeding_minimum_size"));
    form.reject();  // the birds chosen here are only for the picture
}

}  // namespace

void beyond_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                  ui::Interaction& interaction) {
    // Selected before anything else, so that every lookup and picture below runs with this tab
    // current.
    window.species_tabs().setCurrentIndex(1);
    pair_form_warning(shots, window, context, interaction);
    PaperService& paper = context.paper_service();
    write_and_picture(shots, context, paper.pedigree_certificate(best_documented_bird(context)),
                      QStringLiteral("72_pedigree_pdf"));
    write_and_picture(shots, context, paper.cage_cards(), QStringLiteral("73_cage_cards_pdf"));
    // A run in 2026 reads "2026" and asks for 2025, a year already over whatever the day of the
    // run.
    const int last_year = std::stoi(clock::format_local("%Y")) - 1;
    write_and_picture(shots, context, paper.movement_book(last_year),
                      QStringLiteral("74_movement_book_pdf"));
}

}  // namespace plumaris::screenshots
