/*
 * Fills the genealogy window from the services: load() reads the ancestor tree, then the
 * inbreeding report, and passes both to the view in one show_tree() call. make_genealogy() creates
 * the window, sets its callback, attaches a controller and runs the first load before handing the
 * window over.
 */
#include "screens/birds/dialogs/genealogy_controller.h"

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/pedigree/pedigree_service.h"
#include "store/database.h"
#include "ui/actions.h"

namespace plumaris::ui {

GenealogyController::GenealogyController(GenealogyDialog& view, AppContext& context,
                                         Interaction& interaction)
    : QObject(&view), view_(view), context_(context), interaction_(interaction) {}

void GenealogyController::load(std::int64_t bird_id) {
    BirdService& birds = context_.bird_service();
    // The lookups hold the service by reference, so `source` is meant for this call only.
    const birds::GenealogySource source{
        [&birds](std::int64_t id) { return birds.get_bird(id); },
        [&birds](std::int64_t id) { return birds.get_parents(id); }};
    auto tree = run_query(interaction_, &view_, [&] {
        // One connection for every read of the tree.
        return context_.db().unit_of_work([&] { return birds::build_genealogy(source, bird_id); });
    });
    // A query of its own: a tree that could not be read does not keep the coefficient from being
    // read.
    const auto inbreeding = run_query(
        interaction_, &view_, [&] { return context_.pedigree_service().bird_inbreeding(bird_id); });
    // A read without a value is replaced by an empty node or a default report.
    view_.show_tree(tree ? std::move(*tree) : birds::GenealogyNode{},
                    inbreeding.value_or(InbreedingReport{}));
}

std::unique_ptr<GenealogyDialog> make_genealogy(QWidget* parent, AppContext& context,
                                                Interaction& interaction, std::int64_t bird_id,
                                                GenealogyDialog::OpenBird on_open) {
    auto view = std::make_unique<GenealogyDialog>(parent);
    view->on_open_bird = std::move(on_open);
    // Owned by the window: it goes when the window does.
    (new GenealogyController(*view, context, interaction))->load(bird_id);
    return view;
}

}  // namespace plumaris::ui
