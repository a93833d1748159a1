#pragma once

#include <QString>
#include <optional>

#include "screens/pairs/dialogs/pair_terminate_dialog.h"
#include "store/models/pair.h"
#include "ui/clutch_form/clutch_form_flow.h"

class QWidget;

namespace plumaris {
struct AppContext;
}

// The pair actions the pairs list and the pair sheet share; each reports a refusal
// in the box "Erro" and leaves the status text to its caller.
namespace plumaris::ui {

class Interaction;

// The pair form until the service takes it (or the user cancels): "Novo Casal"
// without initial values creates a pair, with a pair to edit it updates that one.
// The stored pair, a new one when the birds were exchanged.
std::optional<Pair> run_pair_form(AppContext& context, Interaction& interaction, QWidget* parent,
                                  const std::optional<Pair>& editing);

// The birds of the pair as the termination dialog names them: "{name} [{ring}]",
// "s/anilha" without ring, "Macho" / "Fêmea" for a bird that is gone.
struct TerminationLabels {
    QString male_label;
    QString female_label;
    QString male_cage_no;
    QString female_cage_no;
};
TerminationLabels termination_labels(AppContext& context, const Pair& pair);

// Asks for both cages and ends the pair today; the ended pair, or nothing.
std::optional<Pair> run_termination(AppContext& context, Interaction& interaction, QWidget* parent,
                                    const Pair& pair);

enum class Reactivation { None, Plain, ConflictsEnded };

// Reactivates a history pair: when its birds are in other active pairs, asks
// whether to end those first.
Reactivation run_reactivation(AppContext& context, Interaction& interaction, QWidget* parent,
                              const Pair& pair);

// The clutch form for a new clutch of this pair alone, then its young, as every
// screen saves a clutch (save_clutch_with_young).
ClutchSave run_new_clutch_for_pair(AppContext& context, Interaction& interaction, QWidget* parent,
                                   const Pair& pair);

}  // namespace plumaris::ui
