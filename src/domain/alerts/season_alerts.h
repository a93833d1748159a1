#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "domain/collections/current_collection.h"
#include "store/models/season.h"

// The season's reminders, each rule in one place: a chick to ring now, one whose
// ringing window has passed, a young weaned this week. The dashboard's cards and
// table, the "Geral" daily panel and the births and birds lists the cards open
// all read these, so a card never counts what its list does not show.
namespace plumaris::alerts {

enum class SeasonFilter { ring_now, ring_overdue, weaning };

inline constexpr SeasonFilter SEASON_FILTERS[] = {
    SeasonFilter::ring_now, SeasonFilter::ring_overdue, SeasonFilter::weaning};

// The filter's key in the navigation events ("ring_now", "ring_overdue", "weaning").
const char* season_filter_key(SeasonFilter filter);
std::optional<SeasonFilter> season_filter_of(std::string_view key);
// "Anilhar agora", "Anilhagem em atraso", "Desmame".
const char* season_filter_title(SeasonFilter filter);

// A young weaned within this many days, today included, is listed.
inline constexpr int WEANING_LISTED_DAYS = 7;

// The young's age in whole days today; none for a hatch date that is no date or
// lies ahead.
std::optional<int> age_in_days(const std::string& hatch_date, const std::string& today);

// The reminder a young is under today, if any. A young without ring whose age is
// inside the calendar's window is to ring now; past the window and not yet weaned,
// its ringing is overdue (past weaning a young is no chick any more: a bird
// without ring is the dashboard's "Aves sem anilha"). A young of an egg that a
// bird of the species stands for is that bird's, and not counted twice.
std::optional<SeasonFilter> ringing_reminder(const BreedingCalendar& calendar,
                                             const SeasonYoung& young, const std::string& today);
// A young whose weaning age fell within the last WEANING_LISTED_DAYS days.
bool weaned_this_week(const BreedingCalendar& calendar, const SeasonYoung& young,
                      const std::string& today);
bool is_reminded(SeasonFilter filter, const BreedingCalendar& calendar, const SeasonYoung& young,
                 const std::string& today);

// The first hatch date the reminders look at: older young are past all of them.
std::string oldest_reminded_hatch(const BreedingCalendar& calendar, const std::string& today);

// A line of the dashboard's season table.
struct SeasonRow {
    SeasonFilter filter = SeasonFilter::ring_now;
    SeasonYoung young;
    int age_days = 0;
};

struct SeasonCounts {
    int ring_now = 0;
    int ring_overdue = 0;
    int weaning = 0;
    int of(SeasonFilter filter) const;
};

struct SeasonReminders {
    bool has_calendar = false;
    SeasonCounts counts;
    std::vector<SeasonRow> rows;  // ring now, then overdue, then weaning; oldest first
    // The clutches and birds each filter's list shows.
    std::set<std::int64_t> clutches(SeasonFilter filter) const;
    std::set<std::int64_t> birds(SeasonFilter filter) const;
};

// Which reminders each young is under, for a calendar.
SeasonReminders remind(const BreedingCalendar& calendar, const std::vector<SeasonYoung>& young,
                       const std::string& today);

}  // namespace plumaris::alerts

namespace plumaris {

class SeasonRepository;

// Reads the young of the season and applies the reminders: for the current
// species (the dashboard and the lists its cards open) or for every species with
// a calendar (the "Geral" page). A species without a calendar has no reminders.
class SeasonAlertService {
  public:
    SeasonAlertService(SeasonRepository& season, CollectionProvider species)
        : season_(season), species_(std::move(species)) {}

    // Two queries, whatever the number of young.
    alerts::SeasonReminders current_species();
    // Over every species with a calendar, none when no species keeps one; three
    // queries, whatever the number of species and young.
    std::optional<alerts::SeasonCounts> all_species();

  private:
    SeasonRepository& season_;
    CollectionProvider species_;
};

}  // namespace plumaris
