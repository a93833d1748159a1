/*
 * Finds the cockatiels of the demo data and takes pictures of the genetics calculator, a bird
 * record and the genotype form. The services answer for the current collection, so the search
 * works by switching it and the later steps rely on the one it stopped at. The collection that was
 * current before is put back at the end. A step that finds no suitable data takes no picture and
 * raises no error.
 */
#include "genetics_shots.h"

#include <optional>

#include "app/app_context.h"
#include "domain/collections/collection_service.h"
#include "domain/genotypes/genotype_service.h"
#include "screens/birds/dialogs/bird_details_controller.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "screens/birds/dialogs/genotype_dialog.h"
#include "ui/genetics/calculator_dialog.h"
#include "ui/genetics/calculator_flow.h"
#include "ui/genetics/genotype_editor.h"
#include "ui/main_window.h"

namespace plumaris::screenshots {

namespace {

constexpr const char* COCKATIEL = "Nymphicus hollandicus";

// The demo's cockatiels become the current species.
bool choose_cockatiels(AppContext& context) {
    for (const Collection& collection : context.collection_service().list_collections()) {
        // cross_candidates takes no collection, so each one is made current before it is asked. On
        // success the matching collection stays current; on failure the last one tried does.
        context.set_current_collection(*collection.id);
        for (const CrossCandidate& bird : context.genotype_service().cross_candidates()) {
            if (bird.species == COCKATIEL) {
                return true;
            }
        }
    }
    return false;
}

// A cock of the species that carries something hidden: the richest record line.
std::optional<CrossCandidate> carrier_cock(AppContext& context) {
    for (const CrossCandidate& bird : context.genotype_service().cross_candidates()) {
        // rfind with position 0 can only match at the start, so it is a "starts with" test. A text
        // beginning "Pelos pais" is passed over even if "portador" comes later in it. The first
        // bird that fits is taken.
        if (bird.species == COCKATIEL && bird.sex == "M" &&
            bird.genotype_text.rfind("Pelos pais", 0) != 0 &&
            bird.genotype_text.find("portador") != std::string::npos) {
            return bird;
        }
    }
    return std::nullopt;
}

void calculator(Shooter& shots, ui::MainWindow& window, AppContext& context,
                ui::Interaction& interaction) {
    std::optional<ui::CalculatorInput> input =
        ui::read_calculator_input(context, interaction, &window, std::nullopt, std::nullopt);
    if (!input) {
        return;
    }
    // The species is set before the input is moved into the dialog; input must not be used after
    // that.
    input->species = COCKATIEL;
    ui::CalculatorDialog dialog(&window, std::move(*input));
    // The cock is visual lutino and the hen has an empty genotype, which stands for a normal bird.
    // Both must be set before calculate() reads them.
    dialog.editor(true).set_genotype({{{"lutino", genetics::Status::visual}}});
    dialog.editor(false).set_genotype({});
    dialog.calculate();
    dialog.show();
    dialog.resize(1100, 680);
    shots.save(dialog, QStringLiteral("95_genetics_calculator_1100x680"));
    dialog.resize(1366, 768);
    shots.save(dialog, QStringLiteral("96_genetics_calculator_1366x768"));
    dialog.close();
}

void record(Shooter& shots, ui::MainWindow& window, AppContext& context,
            ui::Interaction& interaction) {
    const std::optional<CrossCandidate> cock = carrier_cock(context);
    if (!cock) {
        return;
    }
    const auto sheet =
        ui::make_bird_record(&window, context, interaction, cock->bird_id, &window.statusbar());
    // Leaves any maximised state first, so that the size asked for next takes effect.
    sheet->showNormal();
    sheet->resize(1366, 768);
    shots.save(*sheet, QStringLiteral("97_bird_record_genotype"));
    sheet->close();

    const BirdGenotype genotype = context.genotype_service().genotype_of(cock->bird_id);
    // A bird with no genotype of its own opens the form with an empty one. The catalogue is passed
    // by dereference from genotype, which is declared first and so outlives the form.
    ui::GenotypeDialog form(&window, interaction, *genotype.catalogue,
                            genotype.own.value_or(genetics::Genotype{}), cock->sex,
                            genotype.from_parents);
    form.show();
    form.resize(form.minimumSize());
    shots.save(form, QStringLiteral("98_genotype_form"));
    form.close();
}

}  // namespace

void genetics_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                    ui::Interaction& interaction) {
    // Read before the search, which changes it. If no collection was current, nothing is put back
    // and the one found stays current.
    const std::optional<std::int64_t> current = context.current_collection_id();
    if (choose_cockatiels(context)) {
        calculator(shots, window, context, interaction);
        record(shots, window, context, interaction);
    }
    if (current) {
        context.set_current_collection(*current);
    }
}

}  // namespace plumaris::screenshots
