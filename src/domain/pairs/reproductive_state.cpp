// PairService::describe_reproductive_state: the state table of a pair's overview.
#include "domain/pairs/pair_service.h"
#include "util/validation.h"

namespace plumaris {

namespace {

// The open-clutch figures when the overview has them, else the totals.
template <class T>
T preferred(const std::optional<T>& active_value, const T& total) {
    // A stored zero still wins over the total, since only an unset figure falls back: active 0
    // with total 4 gives 0.
    return active_value ? *active_value : total;
}

}  // namespace

// Works as a ladder where the first test that holds decides the text, so the order of the tests is
// the priority between states. A pair with 2 young to create and a hatch date ahead reads "Com 2
// por criar", not "À espera de eclosão".
ReproductiveState PairService::describe_reproductive_state(const PairActivity& activity,
                                                           std::optional<int> is_active) {
    if (is_active.value_or(0) != 1) {
        return {"Histórico / fechado", "Casal terminado e movido para histórico.", "red"};
    }
    // Each figure falls back on its own, so one call may mix open-clutch values with totals.
    const int eggs = preferred(activity.active_eggs_total, activity.eggs_total);
    const int born = preferred(activity.active_born_total, activity.born_total);
    // The young still without a bird record: once registered they are no work left.
    const int to_create =
        preferred(activity.active_pending_creation_total, activity.pending_creation_total);
    const std::string next_hatch = validation::clean_text(
        preferred(activity.active_next_hatch_date, activity.next_hatch_date));
    const std::string last_birth = validation::clean_text(
        preferred(activity.active_last_birth_date, activity.last_birth_date));
    const std::string last_clutch = validation::clean_text(activity.last_clutch_date);

    if (to_create > 0) {
        const std::string count = std::to_string(to_create);
        return {"Com " + count + " por criar",
                "Existem " + count + " filho(s) por criar/registar neste casal.", "warning"};
    }
    if (!last_birth.empty()) {
        return {"Com nascimentos", "Último nascimento registado em " + last_birth + ".", "success"};
    }
    if (!next_hatch.empty()) {
        return {"À espera de eclosão", "Existe eclosão prevista para " + next_hatch + ".",
                "warning"};
    }
    if (activity.open_clutches > 0) {
        return {
            "Postura em curso",
            "Há " + std::to_string(activity.open_clutches) + " postura(s) em curso neste casal.",
            "warning"};
    }
    // Reached only with no open clutch, so zero here means no clutch is recorded for the pair.
    if (activity.clutches_total == 0) {
        return {"Sem posturas", "Casal ativo sem qualquer postura registada ainda.", "neutral"};
    }
    // With 5 eggs and 0 born this matches; with 5 eggs and 2 born but no birth date, the pair
    // falls through to the states below.
    if (eggs > 0 && born == 0) {
        return {"Sem nascimentos", "Existem ovos registados, mas ainda não há nascimentos.",
                "danger"};
    }
    // Shares its label and tone with the final fallback; only the note differs, as it can name a
    // date.
    if (!last_clutch.empty()) {
        return {"Ativo sem postura", "Última postura registada em " + last_clutch + ".", "neutral"};
    }
    return {"Ativo sem postura", "Casal ativo, mas sem postura em curso neste momento.", "neutral"};
}

}  // namespace plumaris
