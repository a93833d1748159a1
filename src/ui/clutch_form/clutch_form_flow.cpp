/*
 * Runs the clutch form from a request to an outcome, then gathers the young birds that follow from
 * it. The dialog is shown by one lambda and its result stored by another, both handed to run_form,
 * which writes what happened into a shared run record. That outcome decides where the young come
 * from: a saved clutch has them created afterwards, a clutch closed by the form brings its own
 * list. Small helpers build the messages and the starting values.
 */
#include "ui/clutch_form/clutch_form_flow.h"

#include <QStringList>

#include "app/app_context.h"
#include "domain/clutches/clutch_service.h"
#include "domain/season/calendar_service.h"
#include "domain/season/ring_stock_service.h"
#include "ui/actions.h"
#include "ui/clutch_form/clutch_form_dialog.h"
#include "ui/feedback.h"
#include "ui/form_style.h"
#include "ui/interaction.h"
#include "ui/text_labels.h"

namespace plumaris::ui {

ClutchFormRun run_clutch_form(AppContext& context, Interaction& interaction, QWidget* parent,
                              const ClutchFormRequest& request) {
    ClutchService& clutches = context.clutch_service();
    ClutchFormRun run;
    // Enough for every egg of the form to take a ring of the year's batch.
    const std::vector<std::string> free_rings =
        run_query(interaction, parent, [&] {
            // If the query fails, the list is just empty and the form still opens, with no rings
            // to offer.
            return context.ring_stock().free_rings_of_the_year(std::size_t{2} *
                                                               clutch_form::EGG_ROWS);
        }).value_or(std::vector<std::string>{});
    const auto ask =
        [&](const std::optional<ClutchFormResult>& typed) -> std::optional<ClutchFormResult> {
        // A new dialog is built for each attempt. The first one starts from request.initial, later
        // ones from the values typed before.
        ClutchFormDialog dialog(parent, request.title, request.pairs,
                                typed ? typed->typed : request.initial, request.clutch_id, clutches,
                                interaction);
        dialog.offer_rings(free_rings);
        if (typed) {  // opened again after a refused save: what it holds was typed
            mark_typed_at_opening(&dialog);
        }
        interaction.run_dialog(dialog);
        return dialog.result();
    };
    const auto save = [&](const ClutchFormResult& result) {
        // The dialog has already closed the clutch, so nothing is stored here: run.stored stays
        // empty and only the created birds are carried over.
        if (result.closed) {
            run.outcome = ClutchFormOutcome::Closed;
            run.created = result.created;
            return;
        }
        // The outcome is set after the service call, so a call that throws leaves it at Cancelled.
        run.stored = request.clutch_id ? clutches.update_clutch(*request.clutch_id, result.input)
                                       : clutches.create_clutch(result.input);
        run.outcome = ClutchFormOutcome::Saved;
    };
    // A cancelled form gives a default run: Cancelled, no stored clutch, no birds.
    if (!run_form<ClutchFormResult>(interaction, parent, ask, save)) {
        return {};
    }
    return run;
}

ClutchSave save_clutch_with_young(AppContext& context, Interaction& interaction, QWidget* parent,
                                  const ClutchFormRequest& request) {
    ClutchSave saved{run_clutch_form(context, interaction, parent, request), std::nullopt};
    switch (saved.run.outcome) {
        case ClutchFormOutcome::Cancelled:
            break;
        case ClutchFormOutcome::Saved:
            // Saved is set right after run.stored is filled, which is why stored can be
            // dereferenced here; its id must be set as well.
            saved.young =
                create_young_after_save(context, interaction, parent, *saved.run.stored->id);
            break;
        case ClutchFormOutcome::Closed:
            // With no birds this is an empty list, not an absent one. An absent `young` also comes
            // with Cancelled, so read run.outcome before taking it for a refusal.
            saved.young = saved.run.created;
            if (!saved.young->empty()) {
                show_info(interaction, QStringLiteral("Aves criadas automaticamente"),
                          created_birds_text(*saved.young), parent);
            }
            break;
    }
    return saved;
}

std::optional<std::vector<std::string>> create_young_after_save(AppContext& context,
                                                                Interaction& interaction,
                                                                QWidget* parent,
                                                                std::int64_t clutch_id) {
    auto created = run_query(interaction, parent, [&] {
        return context.clutch_service().create_birds_from_clutch(clutch_id);
    });
    // An absent result and an empty one both skip the box, but the caller gets them back as
    // different values.
    if (created && !created->empty()) {
        show_info(interaction, QStringLiteral("Aves criadas automaticamente"),
                  created_birds_text(*created), parent);
    }
    return created;
}

QString young_suffix(std::size_t created) {
    if (created == 0) {
        return {};
    }
    return QStringLiteral(" | %1 ave(s) criada(s) automaticamente.").arg(created);
}

QString created_birds_text(const std::vector<std::string>& created) {
    QStringList lines;
    for (const auto& text : created) {
        lines << qs(text);
    }
    return QStringLiteral("Foram criadas estas aves\n\n") + lines.join(QLatin1Char('\n'));
}

clutch_form::ClutchFormValues new_clutch_values(std::optional<std::int64_t> pair_id) {
    clutch_form::ClutchFormValues values;
    values.pair_id = pair_id;
    return values;
}

clutch_form::ClutchFormValues new_clutch_values(AppContext& context,
                                                std::optional<std::int64_t> pair_id) {
    clutch_form::ClutchFormValues values = new_clutch_values(pair_id);
    // Replaces the default the other overload left, as text because the form's value is a string.
    values.incubation_days =
        std::to_string(context.calendar_service().new_clutch_incubation_days());
    return values;
}

}  // namespace plumaris::ui
