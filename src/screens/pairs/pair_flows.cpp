/*
 * Runs the actions on a pair that need a dialog or a question: creating or editing, ending,
 * reactivating, and adding a clutch. Each flow first reads what its dialog shows, then asks the
 * user, and calls the pair service or the shared clutch flow last. Reads and writes go through
 * run_query, run_action or run_form, and a flow stops at the first one that fails. An empty
 * optional or Reactivation::None tells the caller that nothing was done, whether through a refusal
 * or a cancel.
 */
#include "screens/pairs/pair_flows.h"

#include <QStringList>
#include <map>

#include "app/app_context.h"
#include "domain/birds/bird_labels.h"
#include "domain/birds/bird_service.h"
#include "domain/pairs/pair_service.h"
#include "screens/pairs/dialogs/pair_form_dialog.h"
#include "screens/pairs/dialogs/pair_inbreeding_note.h"
#include "store/models/bird.h"
#include "ui/actions.h"
#include "ui/feedback.h"
#include "ui/form_style.h"
#include "ui/interaction.h"
#include "ui/text_labels.h"
#include "util/validation.h"

namespace plumaris::ui {

namespace {

// The pair's id is not part of the input; run_pair_form hands it to update_pair separately.
PairInput input_of(const Pair& pair) {
    PairInput input;
    input.male_bird_id = pair.male_bird_id;
    input.female_bird_id = pair.female_bird_id;
    input.start_date = pair.start_date;
    input.end_date = pair.end_date;
    input.cage_no = pair.cage_no;
    input.notes = pair.notes;
    input.is_active = pair.is_active;
    return input;
}

// A bird "Sol" with ring "12" gives "Sol [12]", without a ring "Sol [s/anilha]", and with a blank
// name just "12". A bird that is gone gives the missing word with the same ending, as in "Macho
// [s/anilha]".
QString bird_label(const std::optional<Bird>& bird, const char* missing) {
    if (bird && validation::trimmed(bird->name).empty() &&
        !validation::trimmed(bird->ring_number).empty()) {
        return qs(bird->ring_number);  // a bird without a name goes by its ring
    }
    const QString name = bird ? qs(bird->name) : QString::fromUtf8(missing);
    const QString ring =
        bird && !bird->ring_number.empty() ? qs(bird->ring_number) : QStringLiteral("s/anilha");
    return name + QStringLiteral(" [") + ring + QStringLiteral("]");
}

}  // namespace

std::optional<Pair> run_pair_form(AppContext& context, Interaction& interaction, QWidget* parent,
                                  const std::optional<Pair>& editing) {
    BirdService& birds = context.bird_service();
    const auto males = run_query(interaction, parent, [&] { return birds.list_birds_by_sex("M"); });
    const auto females =
        run_query(interaction, parent, [&] { return birds.list_birds_by_sex("F"); });
    // Only a failed read stops here; an empty list still goes on to the form.
    if (!males || !females) {
        return std::nullopt;
    }
    // The birds already in another active pair, marked in the choices.
    const auto active_pairs = run_query(interaction, parent, [&] {
        std::map<std::int64_t, std::int64_t> in_pair;
        for (const Pair& pair : context.pair_service().list_pairs()) {
            // The edited pair is left out, otherwise its own two birds would be marked as taken by
            // the very pair on screen.
            if (pair.is_active != 1 || (editing && pair.id == editing->id)) {
                continue;
            }
            for (const auto& bird : {pair.male_bird_id, pair.female_bird_id}) {
                if (bird) {
                    // emplace does not overwrite, so a bird found in two active pairs keeps the
                    // first one listed.
                    in_pair.emplace(*bird, *pair.id);
                }
            }
        }
        return in_pair;
    });
    if (!active_pairs) {
        return std::nullopt;
    }
    const QString title = editing ? QStringLiteral("Editar Casal") : QStringLiteral("Novo Casal");
    const PairInput initial = editing ? input_of(*editing) : PairInput{};
    std::optional<Pair> stored;
    // Each call builds a new dialog. The input is empty at the first opening, which then shows the
    // initial values, and holds the typed ones when the form opens again. The result is copied out
    // before the dialog is destroyed.
    const auto ask = [&](const std::optional<PairInput>& typed) -> std::optional<PairInput> {
        PairFormDialog dialog(parent, title, *males, *females, typed ? *typed : initial,
                              interaction, *active_pairs);
        if (typed) {  // opened again after a refused save: what it holds was typed
            mark_typed_at_opening(&dialog);
        }
        // Both additions go in before the dialog runs, so the warning for birds already chosen is
        // there from the start.
        attach_inbreeding_note(dialog, context, interaction);
        attach_genetics_button(dialog, context, interaction);
        interaction.run_dialog(dialog);
        return dialog.result();
    };
    // Sets stored as a side effect, because run_form reports only whether the form was saved. If
    // the service throws, the assignment does not take place.
    const auto save = [&](const PairInput& input) {
        stored = editing ? context.pair_service().update_pair(*editing->id, input)
                         : context.pair_service().create_pair(input);
    };
    if (!run_form<PairInput>(interaction, parent, ask, save)) {
        return std::nullopt;
    }
    return stored;
}

// Reads the birds without a run_query of its own, so a caller has to wrap it, as run_termination
// does. A pair without a male or female id skips that read and gets an empty cage.
TerminationLabels termination_labels(AppContext& context, const Pair& pair) {
    BirdService& birds = context.bird_service();
    const auto male = pair.male_bird_id ? birds.get_bird(*pair.male_bird_id) : std::nullopt;
    const auto female = pair.female_bird_id ? birds.get_bird(*pair.female_bird_id) : std::nullopt;
    return {bird_label(male, "Macho"), bird_label(female, "Fêmea"),
            male ? qs(male->cage_no) : QString(), female ? qs(female->cage_no) : QString()};
}

std::optional<Pair> run_termination(AppContext& context, Interaction& interaction, QWidget* parent,
                                    const Pair& pair) {
    const auto labels =
        run_query(interaction, parent, [&] { return termination_labels(context, pair); });
    if (!labels) {
        return std::nullopt;
    }
    // The birds' present cages fill the fields, so confirming at once keeps each bird where it is
    // recorded.
    PairTerminateDialog dialog(parent, labels->male_label, labels->female_label,
                               labels->male_cage_no, labels->female_cage_no, &interaction);
    interaction.run_dialog(dialog);
    if (!dialog.result()) {
        return std::nullopt;
    }
    const TerminationCages cages = *dialog.result();
    return run_query(interaction, parent, [&] {
        return context.pair_service().terminate_pair(*pair.id, "", cages.male_cage_no,
                                                     cages.female_cage_no);
    });
}

// None stands for three cases: the conflicts could not be read, the user declined, or the service
// refused. The pair must have an id.
Reactivation run_reactivation(AppContext& context, Interaction& interaction, QWidget* parent,
                              const Pair& pair) {
    PairService& pairs = context.pair_service();
    const auto conflicts = run_query(interaction, parent,
                                     [&] { return pairs.get_active_conflicts_for_pair(*pair.id); });
    if (!conflicts) {
        return Reactivation::None;
    }
    const bool end_conflicts = !conflicts->empty();
    if (end_conflicts) {
        QStringList labels;
        for (const Pair& other : *conflicts) {
            // Each conflicting pair becomes one line with its number and its name in brackets, so
            // the user sees which pairs would end.
            labels << QStringLiteral("#%1 (%2)")
                          .arg(other.id.value_or(0))
                          .arg(qs(labels::pair_name(other)));
        }
        const QString message =
            QStringLiteral("Uma ou ambas as aves deste casal já estão noutro casal ativo:\n\n- ") +
            labels.join(QStringLiteral("\n- ")) +
            QStringLiteral("\n\nQueres terminar esse(s) outro(s) casal(is) e reativar este?");
        if (!ask_confirm(interaction, message,
                         {.title = QStringLiteral("Conflito de casais ativos"),
                          .icon = QStringLiteral("warning"),
                          .parent = parent,
                          .destroys_data = true})) {
            return Reactivation::None;
        }
    }
    // Ending the other pairs and reactivating this one is a single service call, made after the
    // question, so declining changes nothing.
    if (!run_action(interaction, parent, [&] { pairs.reactivate_pair(*pair.id, end_conflicts); })) {
        return Reactivation::None;
    }
    return end_conflicts ? Reactivation::ConflictsEnded : Reactivation::Plain;
}

ClutchSave run_new_clutch_for_pair(AppContext& context, Interaction& interaction, QWidget* parent,
                                   const Pair& pair) {
    // The form is given a list holding this pair alone, and starting values made for its id.
    return save_clutch_with_young(
        context, interaction, parent,
        {QStringLiteral("Nova Postura"), {pair}, new_clutch_values(context, pair.id), {}});
}

}  // namespace plumaris::ui
