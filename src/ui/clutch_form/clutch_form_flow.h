#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/clutches/clutch_form.h"
#include "store/models/clutch.h"
#include "store/models/pair.h"

class QWidget;

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class Interaction;

// What opens the clutch form: its title, the pairs offered and the values to
// start from; with a clutch id it edits that stored clutch.
struct ClutchFormRequest {
    QString title;
    std::vector<Pair> pairs;
    clutch_form::ClutchFormValues initial;
    std::optional<std::int64_t> clutch_id;
};

enum class ClutchFormOutcome { Cancelled, Saved, Closed };

struct ClutchFormRun {
    ClutchFormOutcome outcome = ClutchFormOutcome::Cancelled;
    // The clutch as stored by the save (Saved only).
    std::optional<Clutch> stored;
    // The young the form's closing created (Closed only).
    std::vector<std::string> created;
};

// Runs the clutch form until the service takes its save (a new clutch is created,
// an edited one updated and so stored open), the form closes the clutch itself,
// or the user cancels. A refused save shows the service's message and opens the
// form again with everything typed.
ClutchFormRun run_clutch_form(AppContext& context, Interaction& interaction, QWidget* parent,
                              const ClutchFormRequest& request);

// The clutch form's whole flow, the same on every screen that opens it: the form
// until a save is taken, then the young of the saved clutch (as
// create_young_after_save), or those the form's closing created, with the box
// "Aves criadas automaticamente" when there are any. `young` is nothing when
// the bird service refused one (its message shown, the clutch stored).
struct ClutchSave {
    ClutchFormRun run;
    std::optional<std::vector<std::string>> young;
};
ClutchSave save_clutch_with_young(AppContext& context, Interaction& interaction, QWidget* parent,
                                  const ClutchFormRequest& request);

// The young of a stored clutch, created after its save. Nothing when the bird
// service refused one: the error box gives its message, and the clutch stays
// stored. Otherwise the texts of the birds created, with the box "Aves criadas
// automaticamente" when there are any.
std::optional<std::vector<std::string>> create_young_after_save(AppContext& context,
                                                                Interaction& interaction,
                                                                QWidget* parent,
                                                                std::int64_t clutch_id);

// " | {n} ave(s) criada(s) automaticamente." after a success text, or nothing.
QString young_suffix(std::size_t created);
// "Foram criadas estas aves\n\n" and the texts, one per line.
QString created_birds_text(const std::vector<std::string>& created);

// The form's values for a new clutch of the pair (none: no pair chosen).
clutch_form::ClutchFormValues new_clutch_values(std::optional<std::int64_t> pair_id);
// The same, its incubation the current species' calendar's (18 without one).
clutch_form::ClutchFormValues new_clutch_values(AppContext& context,
                                                std::optional<std::int64_t> pair_id);

}  // namespace plumaris::ui
