/*
 * Sorts the season's young into ringing and weaning reminders by their age in days. The service
 * fetches a species' calendar and the young hatched since the oldest date that can still matter,
 * then remind tests each young against every filter, collecting rows and counts together. The
 * rules take today as text; only the service reads the clock, once per call, so the query and the
 * rules work from the same day.
 */
#include "domain/alerts/season_alerts.h"

#include <algorithm>
#include <map>

#include "store/repositories/season_repository.h"
#include "util/clock.h"
#include "util/day.h"
#include "util/validation.h"

namespace plumaris::alerts {

const char* season_filter_key(SeasonFilter filter) {
    switch (filter) {
        case SeasonFilter::ring_now:
            return "ring_now";
        case SeasonFilter::ring_overdue:
            return "ring_overdue";
        case SeasonFilter::weaning:
            return "weaning";
    }
    return "";
}

// Compares against season_filter_key itself, so the two directions cannot drift apart; an unknown
// key gives no filter.
std::optional<SeasonFilter> season_filter_of(std::string_view key) {
    for (SeasonFilter filter : SEASON_FILTERS) {
        if (key == season_filter_key(filter)) {
            return filter;
        }
    }
    return std::nullopt;
}

const char* season_filter_title(SeasonFilter filter) {
    switch (filter) {
        case SeasonFilter::ring_now:
            return "Anilhar agora";
        case SeasonFilter::ring_overdue:
            return "Anilhagem em atraso";
        case SeasonFilter::weaning:
            return "Desmame";
    }
    return "";
}

std::optional<int> age_in_days(const std::string& hatch_date, const std::string& today) {
    const auto hatched = Day::read(hatch_date);
    const auto now = Day::read(today);
    // A young hatched today has age 0; a hatch date ahead gives no age, so no rule ever sees a
    // negative one.
    if (!hatched || !now || *hatched > *now) {
        return std::nullopt;
    }
    return *now - *hatched;
}

std::optional<SeasonFilter> ringing_reminder(const BreedingCalendar& calendar,
                                             const SeasonYoung& young, const std::string& today) {
    if (young.registered || !validation::trimmed(young.ring_number).empty()) {
        return std::nullopt;
    }
    const auto age = age_in_days(young.hatch_date, today);
    if (!age || *age < calendar.ring_from_day) {
        return std::nullopt;
    }
    // The order of these tests decides the reminder. With a window of days 5 to 8 and weaning on
    // day 40, age 4 gives none, 5 to 8 ring now, 9 to 40 overdue, and 41 none.
    if (*age <= calendar.ring_to_day) {
        return SeasonFilter::ring_now;
    }
    if (*age <= calendar.weaning_day) {
        return SeasonFilter::ring_overdue;
    }
    return std::nullopt;
}

bool weaned_this_week(const BreedingCalendar& calendar, const SeasonYoung& young,
                      const std::string& today) {
    if (young.registered) {
        return false;
    }
    const auto age = age_in_days(young.hatch_date, today);
    // With weaning on day 40, ages 40 to 46 are listed and 47 is not. A ring plays no part here,
    // only registration.
    return age && *age >= calendar.weaning_day && *age < calendar.weaning_day + WEANING_LISTED_DAYS;
}

bool is_reminded(SeasonFilter filter, const BreedingCalendar& calendar, const SeasonYoung& young,
                 const std::string& today) {
    // Weaning is tested apart because ringing_reminder gives a single answer, while a young
    // without a ring can be both overdue and weaned on the weaning day itself. It then gets a row
    // under each filter.
    if (filter == SeasonFilter::weaning) {
        return weaned_this_week(calendar, young, today);
    }
    return ringing_reminder(calendar, young, today) == filter;
}

std::string oldest_reminded_hatch(const BreedingCalendar& calendar, const std::string& today) {
    const auto now = Day::read(today);
    // Takes the longer of the two reaches, so a ringing window that ends after weaning is still
    // covered. With weaning on day 40 and the window ending on day 8 it goes back 47 days, one
    // more than the last age listed.
    const int oldest = std::max(calendar.weaning_day + WEANING_LISTED_DAYS, calendar.ring_to_day);
    const auto first = now ? now->plus(-oldest) : std::nullopt;
    return first ? first->iso() : today;
}

int SeasonCounts::of(SeasonFilter filter) const {
    switch (filter) {
        case SeasonFilter::ring_now:
            return ring_now;
        case SeasonFilter::ring_overdue:
            return ring_overdue;
        case SeasonFilter::weaning:
            return weaning;
    }
    return 0;
}

namespace {

// The set holds each id once, so several young sharing a clutch's id give one entry here while
// each adds one to the counts. The set can therefore be smaller than the card's number.
std::set<std::int64_t> ids_of(const std::vector<SeasonRow>& rows, SeasonFilter filter,
                              SeasonYoung::Source source) {
    std::set<std::int64_t> ids;
    for (const auto& row : rows) {
        if (row.filter == filter && row.young.source == source) {
            ids.insert(row.young.id);
        }
    }
    return ids;
}

void count(SeasonCounts& counts, SeasonFilter filter) {
    switch (filter) {
        case SeasonFilter::ring_now:
            ++counts.ring_now;
            break;
        case SeasonFilter::ring_overdue:
            ++counts.ring_overdue;
            break;
        case SeasonFilter::weaning:
            ++counts.weaning;
            break;
    }
}

}  // namespace

std::set<std::int64_t> SeasonReminders::clutches(SeasonFilter filter) const {
    return ids_of(rows, filter, SeasonYoung::Source::egg);
}

std::set<std::int64_t> SeasonReminders::birds(SeasonFilter filter) const {
    return ids_of(rows, filter, SeasonYoung::Source::bird);
}

SeasonReminders remind(const BreedingCalendar& calendar, const std::vector<SeasonYoung>& young,
                       const std::string& today) {
    SeasonReminders reminders;
    reminders.has_calendar = true;
    for (SeasonFilter filter : SEASON_FILTERS) {
        for (const auto& chick : young) {
            if (is_reminded(filter, calendar, chick, today)) {
                // is_reminded holds only for a young whose age could be worked out, so the
                // optional read here has a value.
                reminders.rows.push_back({filter, chick, *age_in_days(chick.hatch_date, today)});
                count(reminders.counts, filter);
            }
        }
    }
    // Within each reminder the oldest young first: the most pressing.
    std::stable_sort(reminders.rows.begin(), reminders.rows.end(),
                     [](const SeasonRow& a, const SeasonRow& b) {
                         // Relies on the order in which SeasonFilter declares its values;
                         // reordering them would reorder the table. Equal ages keep the order the
                         // young came in.
                         if (a.filter != b.filter) {
                             return static_cast<int>(a.filter) < static_cast<int>(b.filter);
                         }
                         return a.age_days > b.age_days;
                     });
    return reminders;
}

}  // namespace plumaris::alerts

namespace plumaris {

alerts::SeasonReminders SeasonAlertService::current_species() {
    const auto species = species_();
    // Id 0 counts as no species chosen. The empty result leaves has_calendar false, which tells it
    // apart from a calendar with nothing due today.
    if (!species || *species == 0) {
        return {};
    }
    const auto calendar = season_.calendar(*species);
    if (!calendar) {
        return {};
    }
    const std::string today = clock::today_iso();
    return alerts::remind(
        *calendar, season_.young_since(*species, alerts::oldest_reminded_hatch(*calendar, today)),
        today);
}

std::optional<alerts::SeasonCounts> SeasonAlertService::all_species() {
    const auto calendars = season_.calendars();
    alerts::SeasonCounts total;
    if (calendars.empty()) {
        return std::nullopt;
    }
    const std::string today = clock::today_iso();
    std::map<std::int64_t, BreedingCalendar> by_species;
    std::string since = today;
    for (const auto& calendar : calendars) {
        by_species.emplace(calendar.collection_id, calendar);
        // ISO dates compare as text in date order, so this keeps the earliest start any calendar
        // needs. One read then serves all species, and remind drops the young too old for their
        // own calendar.
        since = std::min(since, alerts::oldest_reminded_hatch(calendar, today));
    }
    std::map<std::int64_t, std::vector<SeasonYoung>> young;
    for (auto& chick : season_.young_since(std::nullopt, since)) {
        young[chick.collection_id].push_back(std::move(chick));
    }
    for (const auto& [species, chicks] : young) {
        const auto calendar = by_species.find(species);
        // The read is not limited to one species, so it can bring young whose species has no
        // calendar; they have no rule to be judged by.
        if (calendar == by_species.end()) {
            continue;
        }
        const alerts::SeasonCounts counts = alerts::remind(calendar->second, chicks, today).counts;
        total.ring_now += counts.ring_now;
        total.ring_overdue += counts.ring_overdue;
        total.weaning += counts.weaning;
    }
    return total;
}

}  // namespace plumaris
