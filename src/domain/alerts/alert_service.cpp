/*
 * Builds the dashboard's data for a chosen species: alert rows, their counts, totals and a ranking
 * of pairs. Birds, pairs and breeding figures are read in one unit of work, and the rest is
 * computed in memory. The add_ functions append rows to one shared DashboardAlerts, which is then
 * sorted, counted and cut, in that order. build_stats works separately from the same pairs and
 * totals, so the cut alert tables do not affect the ranking.
 */
#include "domain/alerts/alert_service.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "domain/alerts/alert_rules.h"
#include "domain/alerts/pair_alert_rules.h"
#include "domain/birds/bird_labels.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/breeding_figures.h"
#include "domain/clutches/clutch_figures.h"
#include "domain/clutches/clutch_rules.h"
#include "domain/pairs/pair_service.h"
#include "store/database.h"
#include "store/models/vocabulary.h"
#include "util/clock.h"
#include "util/validation.h"

namespace plumaris {

namespace {

using alerts::AlertFilter;
using clutch_rules::date_key;
using validation::clean_text;

constexpr std::size_t ROW_LIMIT = 8;
constexpr std::size_t RANKING_LIMIT = 12;

constexpr const char* SUMMARY =
    "Visão rápida da espécie ativa: prioridades de reprodução, posturas a acompanhar, aves "
    "incompletas e casais que exigem atenção.";
constexpr const char* NO_SPECIES_SUMMARY =
    "Seleciona uma espécie para veres alertas e prioridades dessa criação.";

// One decimal and a percent sign: 66.666 becomes "66.7%".
std::string rate_text(double rate) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", rate);
    return buffer;
}

// Lowers accented letters too, such as "Á" to "á". The root locale keeps the result independent of
// the language the system is set to.
std::string unicode_lower(const std::string& text) {
    std::string out;
    icu::UnicodeString::fromUTF8(text).toLower(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

// Real dates in calendar order; anything that is not a date after all of them.
bool date_first(const std::string& a, const std::string& b) {
    const auto ka = date_key(a);
    const auto kb = date_key(b);
    if (ka && kb) {
        return *ka < *kb;
    }
    // Two texts that are not dates compare as equal, false both ways, which the sorts need for a
    // consistent order and which leaves the decision to the next criterion.
    return ka.has_value() && !kb.has_value();
}

template <class Row>
void cut(std::vector<Row>& rows, std::size_t limit) {
    if (rows.size() > limit) {
        rows.resize(limit);
    }
}

std::string upcoming_detail(int days) {
    return days == 0   ? std::string(vocabulary::TODAY)
           : days == 1 ? std::string(vocabulary::TOMORROW)
                       : "Faltam " + std::to_string(days) + "d";
}

// Either hatch rule holds only when days_to_hatch has a value, so it is dereferenced only after
// one of them has passed. An overdue clutch has a negative count, shown without its sign: -3
// becomes "3d".
void add_clutch_alerts(DashboardAlerts& out, const Clutch& clutch, const ClutchListMetrics& m) {
    const std::int64_t id = clutch.id.value_or(0);
    const std::string pair_label = labels::pair_name(clutch);
    if (alerts::is_upcoming(clutch, m)) {
        out.upcoming_rows.push_back(
            {id, m.next_hatch_date, pair_label, upcoming_detail(*m.days_to_hatch)});
    } else if (alerts::is_overdue(clutch, m)) {
        out.overdue_rows.push_back(
            {id, m.next_hatch_date, std::to_string(-*m.days_to_hatch) + "d", pair_label});
    }
    // Tested apart from the hatch rules, so one clutch can have a hatch row and a pending row at
    // once.
    if (alerts::has_young_to_create(m)) {
        out.pending_rows.push_back(
            {id, pair_label, m.pending_creation, "Filhos elegíveis por criar"});
        // Counts young, not clutches: clutches with 3 and 1 still to create add 4. The sum is
        // taken here because the rows are cut later.
        out.counts.pending_creation += m.pending_creation;
    }
}

void add_bird_alerts(DashboardAlerts& out, const BirdIdentity& bird) {
    const std::string sex = bird.sex.empty() ? "U" : bird.sex;
    const std::string ring = clean_text(bird.ring_number);
    std::vector<std::string> missing;
    if (alerts::misses_sex(bird.sex)) {
        missing.push_back("Sexo");
        // Counted per gap, while the bird gets a single row: one that lacks both sex and ring adds
        // 1 to each counter and one row to the table.
        ++out.counts.missing_sex;
    }
    if (alerts::misses_ring(bird.ring_number)) {
        missing.push_back("Anilha");
        ++out.counts.missing_ring;
    }
    if (missing.empty()) {
        return;
    }
    // The list holds one or two entries at this point, sex before ring, so a bird lacking both
    // reads "Sexo / Anilha".
    const std::string text = missing.size() == 2 ? missing[0] + " / " + missing[1] : missing[0];
    out.incomplete_rows.push_back({bird.id, bird.name, ring.empty() ? "—" : ring, sex, text});
}

void add_pair_alerts(DashboardAlerts& out, const Pair& pair, const PairTotals& activity,
                     const std::string& today) {
    const std::string pair_label = labels::pair_name(pair);
    // The two pair alerts are independent, and a pair that meets both rules gets a row in each
    // table.
    if (alerts::is_alerted_pair(AlertFilter::inactive_pairs, pair, activity, today)) {
        const std::string start = clean_text(pair.start_date);
        const std::string last_activity = pair_alert_rules::last_activity(pair, activity);
        out.inactive_pair_rows.push_back({pair.id.value_or(0), pair_label,
                                          start.empty() ? "—" : start,
                                          last_activity.empty() ? "—" : last_activity});
    }
    if (alerts::is_alerted_pair(AlertFilter::low_success_pairs, pair, activity, today)) {
        const double rate = clutch_figures::success_rate(activity.born_total, activity.eggs_total,
                                                         activity.awaited_total);
        // Eggs, births and awaited eggs travel with the row, so that the sort can work out the
        // rate again as a number instead of reading it from the text.
        out.low_success_pair_rows.push_back({pair.id.value_or(0), pair_label, activity.eggs_total,
                                             activity.born_total, rate_text(rate),
                                             activity.awaited_total});
    }
}

// Puts the rows to keep at the front, since the cut that follows drops from the end. Dates run
// from the earliest, and where criteria tie the pair or clutch id usually decides.
void sort_alert_rows(DashboardAlerts& out) {
    std::stable_sort(out.upcoming_rows.begin(), out.upcoming_rows.end(),
                     [](const auto& a, const auto& b) {
                         return date_first(a.next_hatch_date, b.next_hatch_date);
                     });
    std::stable_sort(out.overdue_rows.begin(), out.overdue_rows.end(),
                     [](const auto& a, const auto& b) {
                         return date_first(a.next_hatch_date, b.next_hatch_date);
                     });
    std::stable_sort(out.pending_rows.begin(), out.pending_rows.end(),
                     [](const auto& a, const auto& b) {
                         if (a.young != b.young) {
                             // The clutch with the most young to create comes first.
                             return a.young > b.young;
                         }
                         return a.clutch_id < b.clutch_id;
                     });
    // Each name is lowered once, not at every comparison. The rows are moved into the pairs and
    // back, so the original vector holds only emptied rows until it is cleared.
    std::vector<std::pair<std::string, IncompleteBirdRow>> keyed;
    for (auto& row : out.incomplete_rows) {
        keyed.emplace_back(unicode_lower(row.name), std::move(row));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second.missing != b.second.missing) {
            // Orders by the text itself, which groups the rows as "Anilha", "Sexo", then "Sexo /
            // Anilha"; names decide within a group.
            return a.second.missing < b.second.missing;
        }
        return a.first < b.first;
    });
    out.incomplete_rows.clear();
    for (auto& [key, row] : keyed) {
        out.incomplete_rows.push_back(std::move(row));
    }
    std::stable_sort(out.inactive_pair_rows.begin(), out.inactive_pair_rows.end(),
                     [](const auto& a, const auto& b) {
                         // The pair idle longest comes first. A "—" is not a date, so pairs
                         // without activity follow the dated ones, ordered by id.
                         if (date_first(a.last_activity, b.last_activity)) {
                             return true;
                         }
                         if (date_first(b.last_activity, a.last_activity)) {
                             return false;
                         }
                         return a.pair_id < b.pair_id;
                     });
    // The rate text is the rate with one decimal, so it orders as the rate does.
    std::stable_sort(out.low_success_pair_rows.begin(), out.low_success_pair_rows.end(),
                     [](const auto& a, const auto& b) {
                         const double ra = clutch_figures::success_rate(a.born, a.eggs, a.awaited);
                         const double rb = clutch_figures::success_rate(b.born, b.eggs, b.awaited);
                         if (ra != rb) {
                             return ra < rb;
                         }
                         if (a.eggs != b.eggs) {
                             // At equal rates the pair with more eggs comes first, then the lower
                             // id.
                             return a.eggs > b.eggs;
                         }
                         return a.pair_id < b.pair_id;
                     });
}

// The counts are taken over the full lists, before they are cut for the tables.
void count_and_cut_rows(DashboardAlerts& out) {
    // The counts for young, sex and ring are missing here because the add_ functions have already
    // summed them; the row counts of those tables would give other numbers.
    out.counts.upcoming_hatches = static_cast<int>(out.upcoming_rows.size());
    out.counts.overdue = static_cast<int>(out.overdue_rows.size());
    out.counts.inactive_pairs = static_cast<int>(out.inactive_pair_rows.size());
    out.counts.low_success_pairs = static_cast<int>(out.low_success_pair_rows.size());
    cut(out.upcoming_rows, ROW_LIMIT);
    cut(out.overdue_rows, ROW_LIMIT);
    cut(out.pending_rows, ROW_LIMIT);
    cut(out.incomplete_rows, ROW_LIMIT);
    cut(out.inactive_pair_rows, ROW_LIMIT);
    cut(out.low_success_pair_rows, ROW_LIMIT);
}

// The values are matched to the row's fields by position, so a change in the order of
// PairRankingRow's fields must be repeated here.
PairRankingRow ranking_row(const Pair& pair, const PairTotals& activity) {
    return {
        pair.id.value_or(0),
        labels::pair_name(pair),
        activity.eggs_total,
        activity.born_total,
        clutch_figures::losses(activity.eggs_total, activity.born_total, activity.awaited_total),
        clutch_figures::success_rate(activity.born_total, activity.eggs_total,
                                     activity.awaited_total),
        activity.open_clutches,
        activity.last_birth_date,
        activity.awaited_total};
}

// Best first: rate, births, then eggs, with the id as the last word so that distinct pairs never
// tie.
bool ranks_higher(const PairRankingRow& a, const PairRankingRow& b) {
    if (a.success_rate != b.success_rate) {
        return a.success_rate > b.success_rate;
    }
    if (a.born != b.born) {
        return a.born > b.born;
    }
    if (a.eggs != b.eggs) {
        return a.eggs > b.eggs;
    }
    return a.pair_id < b.pair_id;
}

// Not the exact reverse of ranks_higher: only rate and births are turned round. Of two pairs with
// equal rates and no births, with 4 and 6 eggs, the one with 6 comes first in both orders.
bool ranks_lower(const PairRankingRow& a, const PairRankingRow& b) {
    if (a.success_rate != b.success_rate) {
        return a.success_rate < b.success_rate;
    }
    if (a.born != b.born) {
        return a.born < b.born;
    }
    if (a.eggs != b.eggs) {
        return a.eggs > b.eggs;
    }
    return a.pair_id < b.pair_id;
}

ProStats build_stats(const std::vector<Pair>& pairs,
                     const std::unordered_map<std::int64_t, PairTotals>& activities) {
    ProStats stats;
    int awaited_total = 0;
    std::vector<PairRankingRow> rows;
    rows.reserve(pairs.size());
    for (const auto& pair : pairs) {
        // at throws when a pair has no totals, so the map must hold an entry for every pair passed
        // in, even one without clutches.
        const PairTotals& activity = activities.at(pair.id.value_or(0));
        rows.push_back(ranking_row(pair, activity));
        stats.eggs_total += rows.back().eggs;
        stats.born_total += rows.back().born;
        stats.losses_total += rows.back().losses;
        stats.active_clutches += rows.back().open_clutches;
        stats.recent_births += activity.recent_births;
        awaited_total += rows.back().awaited;
    }
    // Worked out from the summed eggs and births, not as a mean of the pairs' rates, so a pair
    // with many eggs weighs more than one with few.
    stats.success_rate_total =
        clutch_figures::success_rate(stats.born_total, stats.eggs_total, awaited_total);

    // Judged on the eggs whose outcome is known: a pair whose eggs are all still
    // incubating is neither the best nor the worst yet.
    std::vector<PairRankingRow> with_eggs;
    // A pair with 5 eggs and 5 awaited gives 0 and is left out; with 3 awaited it gives 2 and
    // takes part. A pair without eggs is left out as well.
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(with_eggs),
                 [](const PairRankingRow& row) { return row.eggs - row.awaited > 0; });
    if (!with_eggs.empty()) {
        // The minimum under ranks_higher is the pair that would be sorted first, hence the best.
        // With a single candidate, best and worst are the same pair; with none, both fields keep
        // their defaults.
        stats.best_pair = *std::min_element(with_eggs.begin(), with_eggs.end(), ranks_higher);
        stats.worst_pair = *std::min_element(with_eggs.begin(), with_eggs.end(), ranks_lower);
    }
    std::stable_sort(rows.begin(), rows.end(), ranks_higher);
    // Cut last, so that the totals and the best and worst pairs cover all pairs and not just those
    // in the ranking.
    cut(rows, RANKING_LIMIT);
    stats.ranking_rows = std::move(rows);
    return stats;
}

}  // namespace

DashboardAlerts AlertService::get_dashboard_alerts(std::optional<std::int64_t> collection_id) {
    DashboardAlerts out;
    // No id and an id of 0 both mean that no species is chosen. The answer then holds only the
    // summary text and default values, and the database is not read.
    if (collection_id.value_or(0) == 0) {
        out.summary = NO_SPECIES_SUMMARY;
        return out;
    }
    std::vector<BirdIdentity> birds;
    std::vector<Pair> pairs;
    BreedingOverview breeding;
    // One connection for the whole read, so every query finds the pages the
    // ones before it brought in, and all see the same state of the file.
    db_.unit_of_work([&] {
        birds = birds_.list_bird_identities();
        pairs = pairs_.list_pairs();
        std::vector<std::int64_t> pair_ids;
        pair_ids.reserve(pairs.size());
        for (const auto& pair : pairs) {
            // The same fallback to 0 is used when the totals are looked up below, so both sides
            // agree on the key.
            pair_ids.push_back(pair.id.value_or(0));
        }
        breeding = figures_.get_breeding_overview(pair_ids);
    });
    const auto& clutches = breeding.clutches;
    const auto& activities = breeding.totals;
    // Read once, so that all pairs are judged against the same day even if midnight passes during
    // the loop.
    const std::string today = clock::today_iso();

    for (const auto& listed : clutches) {
        add_clutch_alerts(out, listed.clutch, listed.metrics);
    }
    for (const auto& bird : birds) {
        add_bird_alerts(out, bird);
    }
    for (const auto& pair : pairs) {
        add_pair_alerts(out, pair, activities.at(pair.id.value_or(0)), today);
    }

    // Sorting must come before the cut, or the tables would keep the first rows found instead of
    // the most pressing ones.
    sort_alert_rows(out);
    count_and_cut_rows(out);
    out.birds_total = static_cast<int>(birds.size());
    out.pairs_total = static_cast<int>(pairs.size());
    out.clutches_total = static_cast<int>(clutches.size());
    out.summary = SUMMARY;
    // Takes the full list of pairs, ended ones included, unlike the pair alerts, which count
    // active pairs only.
    out.pro_stats = build_stats(pairs, activities);
    return out;
}

}  // namespace plumaris
