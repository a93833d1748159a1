/*
 * Turns pairs and breeding figures that were already read into the rows, totals, banner and texts
 * of the reproduction screen. build_overview walks the pairs once: make_pair_row condenses a pair,
 * its counts go into the totals and its alert into a list, and mode_keeps decides whether the row
 * is listed. Sorting and the choice of the banner follow the walk. No result is kept between
 * calls, so a new filter means building a new Overview. timeline_text works apart from that path,
 * from one pair and its clutches.
 */
#include "screens/reproduction/reproduction_overview.h"

#include <algorithm>

#include "domain/alerts/pair_alert_rules.h"
#include "domain/birds/bird_labels.h"
#include "domain/clutches/clutch_figures.h"
#include "domain/pairs/pair_service.h"
#include "util/validation.h"

namespace plumaris::reproduction {

namespace {

// The last argument is the fallback label: "M" with id 12 gives "M12", and without an id the
// letter stands alone.
std::string bird_part(const std::string& name, const std::string& ring, const char* sex,
                      const std::optional<std::int64_t>& id) {
    return labels::bird_name(name, ring, sex + (id ? std::to_string(*id) : std::string()));
}

// Only a text that is empty or all blanks is replaced; any other comes back as stored, with its
// outer blanks.
std::string or_dash(const std::string& text, const char* dash = "—") {
    return validation::trimmed(text).empty() ? std::string(dash) : text;
}

const PairBreeding& breeding_of(const std::unordered_map<std::int64_t, PairBreeding>& breeding,
                                std::int64_t pair_id) {
    // Static because the function returns a reference: a local object would be gone by the time
    // the caller reads it. A pair without an entry thus counts as one with no clutches and no
    // activity.
    static const PairBreeding none;
    auto found = breeding.find(pair_id);
    return found == breeding.end() ? none : found->second;
}

}  // namespace

std::string Overview::statistics_text() const {
    // The percentage is taken over the known eggs, not over the total printed beside it: 20 eggs
    // with 5 awaited and 12 born give 12 of 15, so 80%, not 60%.
    return "Casais: " + std::to_string(total_pairs) + " • Ovos: " + std::to_string(total_eggs) +
           " • Nascidos: " + std::to_string(total_born) +
           " • Sucesso global: " + std::to_string(whole_percent(total_born, total_known)) + "%";
}

std::string pair_label(const Pair& pair) {
    return bird_part(pair.male_name, pair.male_ring, "M", pair.male_bird_id) + " × " +
           bird_part(pair.female_name, pair.female_ring, "F", pair.female_bird_id);
}

std::string last_event(const PairActivity& activity) {
    // The order of this list is the order of preference. A date made of blanks is passed over like
    // an empty one.
    for (const std::string* date :
         {&activity.last_birth_date, &activity.next_hatch_date, &activity.last_clutch_date}) {
        if (!validation::trimmed(*date).empty()) {
            return *date;
        }
    }
    return "-";
}

PairRow make_pair_row(const Pair& pair, const PairBreeding& breeding, const std::string& today) {
    PairRow row;
    row.pair_id = pair.id.value_or(0);
    row.pair_label = pair_label(pair);
    const ReproductiveState state =
        PairService::describe_reproductive_state(breeding.activity, pair.is_active);
    const ToneLook look = tone_look(state.tone);
    row.status = std::string(look.icon) + " " + state.label;
    row.tag = look.tag;
    row.last_event = last_event(breeding.activity);
    // Eggs are added up before the percentage is taken, so large clutches weigh more: 4 born of 4
    // and 0 of 6 give 4 of 10, so 40%, not the 50% that averaging the two clutches would give.
    for (const auto& clutch : breeding.clutches) {
        row.counts += count_eggs(clutch, today);
    }
    row.success = whole_percent(row.counts.born, row.counts.known());
    row.progress = progress_text(row.success);
    row.male_id = pair.male_bird_id;
    row.female_id = pair.female_bird_id;
    row.clutches = static_cast<int>(breeding.clutches.size());
    // An ended pair lays no more: its old clutches are no timing alert.
    row.alert_level =
        pair.is_active == 1 ? alert_level(breeding.clutches, today) : AlertLevel::none;
    row.idle = pair_alert_rules::is_idle(pair, clutch_figures::totals_of(breeding.activity), today);
    return row;
}

bool mode_keeps(Mode mode, const PairRow& row) {
    switch (mode) {
        case Mode::all:
            return true;
        case Mode::active:
            // The test is on the tag of the state, not on is_active: an active pair whose tone is
            // not "success" is left out here, though build_overview still counts it in the totals.
            return row.tag == "green";
        case Mode::top:
            // Compares the rounded percentage: 16 of 23 is 69.57%, which whole_percent turns into
            // 70, so the row is kept.
            return row.success >= 70;
        case Mode::alerts:
            return row.alert_level != AlertLevel::none;
        case Mode::idle:
            return row.idle;
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return false;
}

void sort_rows(std::vector<PairRow>& rows) {
    // Each figure decides only when the two rows differ in it, so equal rows compare false both
    // ways, as the sort requires. Being overdue outweighs success: a late pair at 10% comes before
    // a punctual one at 90%. A likely hatch gets no such precedence.
    std::stable_sort(rows.begin(), rows.end(), [](const PairRow& a, const PairRow& b) {
        const bool a_late = a.alert_level == AlertLevel::danger;
        const bool b_late = b.alert_level == AlertLevel::danger;
        if (a_late != b_late) {
            return a_late;
        }
        if (a.success != b.success) {
            return a.success > b.success;
        }
        if (a.counts.born != b.counts.born) {
            return a.counts.born > b.counts.born;
        }
        return a.counts.eggs > b.counts.eggs;
    });
}

Overview build_overview(const std::vector<Pair>& pairs,
                        const std::unordered_map<std::int64_t, PairBreeding>& breeding, Mode mode,
                        const std::string& today) {
    Overview overview;
    int total_awaited = 0;
    std::vector<PairAlert> alerts;
    alerts.reserve(pairs.size());
    for (const auto& pair : pairs) {
        const PairBreeding& figures = breeding_of(breeding, pair.id.value_or(0));
        // The banner looks at every active pair, whatever the mode; an ended pair
        // raises no alert.
        if (mode != Mode::all && pair.is_active != 1) {
            continue;
        }
        PairRow row = make_pair_row(pair, figures, today);
        // Collected before the mode's own condition, so the banner can name a pair that the table
        // does not list, and in the order of the input, which settles which of several alerts is
        // named.
        alerts.push_back({row.pair_id, row.alert_level});
        overview.total_pairs += 1;
        overview.total_eggs += row.counts.eggs;
        overview.total_born += row.counts.born;
        total_awaited += row.counts.awaited;
        if (mode_keeps(mode, row)) {
            // Moving the row empties it, so this must stay after the alert and the totals have
            // been taken from it.
            overview.rows.push_back(std::move(row));
        }
    }
    sort_rows(overview.rows);
    overview.total_known = overview.total_eggs - total_awaited;
    overview.banner = choose_banner(alerts);
    return overview;
}

PairSummary summary_of(const PairRow* row) {
    if (!row) {
        return {"Casal: —", "Estado: —", "Última atividade: —", "Posturas: 0"};
    }
    return {"Casal: " + row->pair_label, "Estado: " + row->status,
            "Última atividade: " + row->last_event, "Posturas: " + std::to_string(row->clutches)};
}

std::string timeline_text(const std::optional<Pair>& pair, const std::vector<Clutch>& clutches) {
    // Without clutches even a known pair gets this sentence alone, not the line with its start
    // date.
    if (clutches.empty()) {
        return "Sem histórico de reprodução para este casal.";
    }
    // Pointers into the caller's vector let the clutches be ordered without copying them or
    // changing the caller's order.
    std::vector<const Clutch*> latest;
    latest.reserve(clutches.size());
    for (const auto& clutch : clutches) {
        latest.push_back(&clutch);
    }
    // Lay dates are compared as text, which matches time order for dates written year first. An
    // empty date sorts last.
    std::stable_sort(latest.begin(), latest.end(),
                     [](const Clutch* a, const Clutch* b) { return a->lay_date > b->lay_date; });
    std::vector<std::string> lines;
    if (pair) {
        const std::string start = or_dash(pair->start_date);
        lines.push_back("❤️ Casal criado: " + start + " • período: " + start + " → " +
                        or_dash(pair->end_date, "em curso"));
    }
    for (std::size_t i = 0; i < latest.size() && i < 8; ++i) {
        const Clutch& clutch = *latest[i];
        // No day is passed, so the clock's current day decides which eggs are still awaited and
        // therefore not counted as losses.
        const EggCounts counts = count_eggs(clutch);
        lines.push_back(
            "🥚 " + or_dash(clutch.lay_date) + " — postura #" +
            std::to_string(clutch.id.value_or(0)) + " • ovos " + std::to_string(counts.eggs) +
            " • férteis " + std::to_string(counts.fertile) + " • nascidos " +
            std::to_string(counts.born) + " • perdas " + std::to_string(counts.losses()));
    }
    std::string text;
    for (const auto& line : lines) {
        // Each line holds some text, so the string is empty only before the first one and no line
        // break leads or trails.
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

}  // namespace plumaris::reproduction
