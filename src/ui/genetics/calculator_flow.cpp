/*
 * Reads what the genetic calculator needs and runs its dialog over the caller's window. Opening it
 * first gathers one snapshot (catalogues, birds, the two chosen ids and the species to start with)
 * and builds the dialog only if that read gave a value. The dialog receives the snapshot by move
 * and gets no access to the context.
 */
#include "ui/genetics/calculator_flow.h"

#include <QPushButton>
#include <map>

#include "app/app_context.h"
#include "domain/genotypes/genotype_service.h"
#include "store/database.h"
#include "ui/actions.h"
#include "ui/flat_widgets.h"
#include "ui/genetics/calculator_dialog.h"
#include "ui/interaction.h"

namespace plumaris::ui {

namespace {

// The species text of the calculator's first catalogue: the cock's, the hen's,
// else the one most of the species' birds hold.
std::string first_species(const std::vector<CrossCandidate>& birds,
                          std::optional<std::int64_t> cock, std::optional<std::int64_t> hen) {
    // The ids form the outer loop, so the whole list is searched for the cock before the hen
    // counts. An absent id, or one not among the birds, falls through to the next choice.
    for (const auto& wanted : {cock, hen}) {
        for (const CrossCandidate& bird : birds) {
            if (wanted && bird.bird_id == *wanted) {
                return bird.species;
            }
        }
    }
    std::map<std::string, int> held;
    for (const CrossCandidate& bird : birds) {
        ++held[bird.species];
    }
    std::string most;
    int count = 0;
    // The map runs in the order of its keys and only a strictly higher count replaces the leader,
    // so a tie goes to the first key: with A 3, B 5 and C 5 the result is B. Without birds the
    // text stays empty.
    for (const auto& [species, n] : held) {
        if (n > count) {
            most = species;
            count = n;
        }
    }
    return most;
}

}  // namespace

std::optional<CalculatorInput> read_calculator_input(AppContext& context, Interaction& interaction,
                                                     QWidget* parent,
                                                     std::optional<std::int64_t> cock,
                                                     std::optional<std::int64_t> hen) {
    return run_query(interaction, parent, [&] {
        return context.db().unit_of_work([&] {
            CalculatorInput input;
            GenotypeService& genotypes = context.genotype_service();
            input.catalogues = genotypes.catalogues();
            input.birds = genotypes.cross_candidates();
            input.cock = cock;
            input.hen = hen;
            // Must follow the read of the birds, since both ids are looked up in that list.
            input.species = first_species(input.birds, cock, hen);
            return input;
        });
    });
}

void open_genetics_calculator(AppContext& context, Interaction& interaction, QWidget* parent,
                              std::optional<std::int64_t> cock, std::optional<std::int64_t> hen) {
    std::optional<CalculatorInput> input =
        read_calculator_input(context, interaction, parent, cock, hen);
    if (!input) {
        return;
    }
    CalculatorDialog dialog(parent, std::move(*input));
    interaction.run_dialog(dialog);
}

QPushButton* genetics_calculator_button(QWidget* parent, const QString& object_name,
                                        std::function<void()> on_click) {
    QPushButton* button = make_flat_button(parent, QStringLiteral("🧬 Calculadora genética"),
                                           FlatKind::Secondary, std::nullopt, std::move(on_click));
    button->setObjectName(object_name);
    return button;
}

}  // namespace plumaris::ui
