#include "domain/clutches/clutch_figures.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "domain/clutches/clutch_rules.h"
#include "store/models/vocabulary.h"
#include "util/clock.h"
#include "util/validation.h"

namespace plumaris::clutch_figures {

namespace {

using clutch_rules::date_key;
using clutch_rules::is_born_status;
using validation::clean_text;

constexpr std::size_t UPCOMING_LIMIT = 5;
constexpr std::size_t RECENT_BIRTHS_LIMIT = 5;
constexpr std::size_t TIMELINE_LIMIT = 14;

using clutch_rules::is_blank;

bool is_counted(const ClutchEgg& egg) {
    return !is_blank(egg.lay_date) || !is_blank(egg.hatch_date) || !is_blank(egg.ring_number) ||
           !is_blank(egg.egg_status) || !is_blank(egg.bird_status);
}

bool is_born(const ClutchEgg& egg) {
    return !is_blank(egg.hatch_date) || is_born_status(egg.bird_status);
}

bool is_eligible_young(const ClutchEgg& egg) {
    return !is_blank(egg.hatch_date) && !is_blank(egg.ring_number) &&
           is_born_status(egg.bird_status);
}

// An egg given up: its young died, or its own status says it will not hatch.
bool is_given_up(const ClutchEgg& egg) {
    return clutch_rules::status_is(egg.bird_status, vocabulary::YOUNG_DIED) ||
           clutch_rules::is_unhatchable_egg(egg.egg_status);
}

// An egg whose own status says it will not hatch (infertile, empty) is no
// pending hatch, or it would stay one for ever.
bool is_pending_hatch(const ClutchEgg& egg) {
    return !is_blank(egg.expected_hatch_date) && is_blank(egg.hatch_date) && !is_given_up(egg);
}

// The day an egg is due: its expected hatch date, else its lay date (the clutch's
// when it has none) and the clutch's incubation period; nothing without a date.
clutch_rules::DateKey due_day(const Clutch& clutch, const ClutchEgg& egg) {
    if (auto expected = date_key(egg.expected_hatch_date)) {
        return expected;
    }
    auto laid = date_key(egg.lay_date);
    if (!laid) {
        laid = date_key(clutch.lay_date);
    }
    if (!laid) {
        return std::nullopt;
    }
    const int days =
        clutch.incubation_days > 0 ? clutch.incubation_days : clutch_rules::DEFAULT_INCUBATION_DAYS;
    return laid->plus(days);
}

// An egg of an open clutch that has not hatched and was not given up is awaited,
// neither born nor lost, until the day it was due lies more than the hatch slack
// behind `today` (an egg without any date, until the breeder says otherwise or
// closes the clutch). today: its date key.
bool is_awaited(const Clutch& clutch, const ClutchEgg& egg, const clutch_rules::DateKey& today) {
    if (!clutch_rules::is_open(clutch) || !is_counted(egg) || is_born(egg) || is_given_up(egg)) {
        return false;
    }
    const auto due = due_day(clutch, egg);
    return !due || !today || *today - *due <= clutch_rules::HATCH_SLACK_DAYS;
}

// The greatest and earliest rules: the current value gives way only to a date
// strictly later (earlier); an empty or invalid date never wins. The current
// value's key is kept beside it, so each candidate is read once.
class DateChoice {
  public:
    void keep_greatest(std::string_view candidate) {
        const auto key = date_key(candidate);
        if (key_ < key) {
            take(candidate, key);
        }
    }
    void keep_earliest(std::string_view candidate) {
        const auto key = date_key(candidate);
        if (key && (!key_ || key < key_)) {
            take(candidate, key);
        }
    }
    const std::string& text() const { return text_; }

  private:
    void take(std::string_view text, clutch_rules::DateKey key) {
        text_.assign(text);
        key_ = key;
    }

    std::string text_;
    clutch_rules::DateKey key_;
};

std::string hint_for(const std::optional<int>& days) {
    if (!days) {
        return "—";
    }
    if (*days < 0) {
        return "Atrasada " + std::to_string(-*days) + "d";
    }
    if (*days == 0) {
        return std::string(vocabulary::TODAY);
    }
    if (*days == 1) {
        return std::string(vocabulary::TOMORROW);
    }
    return std::to_string(*days) + "d";
}

std::string tag_for(const ClutchListMetrics& m) {
    if (m.pending_creation > 0) {
        return "pending_creation";
    }
    if (m.days_to_hatch && *m.days_to_hatch < 0) {
        return "overdue";
    }
    if (m.days_to_hatch && *m.days_to_hatch <= 3) {
        return "hatching_soon";
    }
    if (m.status == "Histórico") {
        return "closed";
    }
    // An open clutch is in progress until it is closed, all its eggs hatched or not.
    if (m.status == "Em curso" || m.status == "Eclodida") {
        return "active";
    }
    return "empty";
}

// Stable, earliest first by the date key; each date is read once rather than at
// every comparison.
template <class Item, class DateOf>
void sort_by_date(std::vector<Item>& items, DateOf date_of) {
    if (items.size() < 2) {
        return;
    }
    std::vector<std::pair<clutch_rules::DateKey, Item>> keyed;
    keyed.reserve(items.size());
    for (auto& item : items) {
        keyed.emplace_back(date_key(date_of(item)), std::move(item));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    items.clear();
    for (auto& [key, item] : keyed) {
        items.push_back(std::move(item));
    }
}

// A line of a pair's overview before its texts are written: the lists are sorted
// and cut first, so only the lines a list keeps get their label.
struct Line {
    enum class Kind { laid, upcoming, expected, born, recent, created };

    clutch_rules::DateKey key;
    std::string_view date;  // trimmed; into the clutch, its egg or its metrics
    Kind kind;
    const Clutch* clutch;
    int egg_no = 0;
    std::string_view ring;  // created only
};

Line line(Line::Kind kind, std::string_view date, const Clutch& clutch, int egg_no = 0) {
    return {date_key(date), date, kind, &clutch, egg_no, {}};
}

// The same date on another list, its key already read.
Line twin(Line::Kind kind, const Line& line) {
    Line other = line;
    other.kind = kind;
    return other;
}

// Joins the pieces of a label into one text, sized once.
std::string joined(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (const auto piece : pieces) {
        size += piece.size();
    }
    std::string text;
    text.reserve(size);
    for (const auto piece : pieces) {
        text += piece;
    }
    return text;
}

ActivityEntry entry_of(const Line& line) {
    const std::int64_t id = line.clutch->id.value_or(0);
    const std::string clutch_no = "Postura #" + std::to_string(id);
    const std::string egg = std::to_string(line.egg_no);
    const std::string_view date = line.date;
    switch (line.kind) {
        case Line::Kind::laid:
            return {std::string(date), "postura", joined({date, " • ", clutch_no, " iniciada"}),
                    id};
        case Line::Kind::upcoming:
            return {std::string(date), "", joined({clutch_no, " • Ovo ", egg, " • ", date}), id};
        case Line::Kind::expected:
            return {std::string(date), "previsao",
                    joined({date, " • Previsão de eclosão • ", clutch_no, " • Ovo ", egg}), id};
        case Line::Kind::born:
            return {std::string(date), "nascimento",
                    joined({date, " • Nascimento • ", clutch_no, " • Filho ", egg}), id};
        case Line::Kind::recent:
            return {std::string(date), "", joined({clutch_no, " • Filho ", egg, " • ", date}), id};
        case Line::Kind::created:
            return {std::string(date), "criado",
                    joined({date.empty() ? std::string_view("—") : date,
                            " • Ave criada no sistema • ", line.ring, " • ", clutch_no}),
                    id};
    }
    return {};
}

// The first `limit` lines by date key (latest first when descending), stable:
// of lines with equal keys the one added earlier comes first. The same lines as
// sorting every line and cutting the list, without keeping those that fall off.
class FirstLines {
  public:
    FirstLines(bool descending, std::size_t limit) : descending_(descending), limit_(limit) {
        kept_.reserve(limit + 1);
    }

    // Whether a line with this key would be kept, were it added now.
    bool keeps(clutch_rules::DateKey key) const {
        return static_cast<std::size_t>(place_of(key) - kept_.begin()) < limit_;
    }

    void add(const Line& line) {
        const auto place = place_of(line.key);
        if (static_cast<std::size_t>(place - kept_.begin()) >= limit_) {
            return;
        }
        kept_.insert(place, line);
        if (kept_.size() > limit_) {
            kept_.pop_back();
        }
    }

    std::vector<ActivityEntry> entries() const {
        std::vector<ActivityEntry> entries;
        entries.reserve(kept_.size());
        for (const auto& line : kept_) {
            entries.push_back(entry_of(line));
        }
        return entries;
    }

  private:
    // After every kept line that does not come after a line with this key.
    std::vector<Line>::const_iterator place_of(clutch_rules::DateKey key) const {
        return std::upper_bound(kept_.begin(), kept_.end(), key,
                                [this](clutch_rules::DateKey k, const Line& b) {
                                    return descending_ ? b.key < k : k < b.key;
                                });
    }

    bool descending_;
    std::size_t limit_;
    std::vector<Line> kept_;
};

// A pair's three lists, fed in the order the clutches and eggs give the lines.
struct PairLines {
    FirstLines upcoming{false, UPCOMING_LIMIT};
    FirstLines recent{true, RECENT_BIRTHS_LIMIT};
    FirstLines timeline{true, TIMELINE_LIMIT};  // only dated lines: an undated one is never shown
};

void add_timeline(PairLines& lines, const Line& line) {
    if (!line.date.empty()) {
        lines.timeline.add(line);
    }
}

// The timeline's line of a young already in the register, dated as `dated`: only
// when the egg has a ring and its young was created from it, which is looked up
// only when the line would be kept, as most of a long history's lines are not.
void add_created(PairLines& lines, const Line& dated, const ClutchEgg& egg, std::string_view ring,
                 const YoungTest& young_exists) {
    if (ring.empty() || dated.date.empty() || !lines.timeline.keeps(dated.key) ||
        !young_exists(*dated.clutch, egg)) {
        return;
    }
    Line created = twin(Line::Kind::created, dated);
    created.ring = ring;
    lines.timeline.add(created);
}

// The lines one clutch adds to its pair's upcoming hatches, recent births and timeline.
void add_lines(PairLines& lines, const Clutch& clutch, const ClutchMetrics& m,
               const YoungTest& young_exists) {
    const std::string_view lay = validation::trimmed(clutch.lay_date);
    add_timeline(lines, line(Line::Kind::laid, lay, clutch));
    for (const auto& hatch : m.pending_hatches) {
        const Line upcoming = line(Line::Kind::upcoming, hatch.date, clutch, hatch.egg_no);
        lines.upcoming.add(upcoming);
        add_timeline(lines, twin(Line::Kind::expected, upcoming));
    }
    for (const auto& egg : clutch.eggs) {
        const std::string_view hatch = validation::trimmed(egg.hatch_date);
        const std::string_view ring = validation::trimmed(egg.ring_number);
        if (!hatch.empty()) {
            const Line recent = line(Line::Kind::recent, hatch, clutch, egg.egg_no);
            lines.recent.add(recent);
            add_timeline(lines, twin(Line::Kind::born, recent));
            add_created(lines, recent, egg, ring, young_exists);
        } else if (!ring.empty()) {
            std::string_view date = validation::trimmed(egg.expected_hatch_date);
            if (date.empty()) {
                date = lay;
            }
            add_created(lines, line(Line::Kind::created, date, clutch, egg.egg_no), egg, ring,
                        young_exists);
        }
    }
}

}  // namespace

YoungTest young_test_over(const EggSlots& young_eggs) {
    return [&young_eggs](const Clutch& clutch, const ClutchEgg& egg) {
        return young_eggs.count({clutch.id.value_or(0), egg.egg_no}) > 0;
    };
}

double success_rate(int born, int eggs, int awaited) {
    const int known = eggs - awaited;
    if (known <= 0) {
        return 0.0;
    }
    return std::round(static_cast<double>(born) * 1000.0 / known) / 10.0;
}

int losses(int eggs, int born, int awaited) {
    return std::max(0, eggs - born - awaited);
}

PairTotals totals_of(const PairActivity& activity) {
    PairTotals totals;
    totals.clutches_total = activity.clutches_total;
    totals.eggs_total = activity.eggs_total;
    totals.born_total = activity.born_total;
    totals.creatable_total = activity.creatable_total;
    totals.awaited_total = activity.awaited_total;
    totals.open_clutches = activity.open_clutches;
    totals.open_clutch_life_date = activity.open_clutch_life_date;
    totals.last_clutch_date = activity.last_clutch_date;
    totals.last_birth_date = activity.last_birth_date;
    totals.recent_births = static_cast<int>(activity.recent_births.size());
    return totals;
}

ClutchSummary summary(const Clutch& clutch) {
    ClutchSummary result;
    for (const auto& egg : clutch.eggs) {
        result.eggs += is_counted(egg) ? 1 : 0;
        result.born += is_born(egg) ? 1 : 0;
    }
    if (clutch.is_closed == 1) {
        result.status = "Histórico";
    } else if (result.born > 0 && result.born == result.eggs) {
        // Every egg hatched, but the clutch is open until the breeder closes it:
        // never "Fechada", the word of a clutch in the history.
        result.status = "Eclodida";
    } else if (result.eggs > 0) {
        result.status = "Em curso";
    } else {
        result.status = "Vazia";
    }
    return result;
}

ClutchMetrics metrics(const Clutch& clutch) {
    return metrics(clutch, clock::today_iso());
}

int awaited_eggs(const Clutch& clutch, const std::string& today) {
    if (!clutch_rules::is_open(clutch)) {
        return 0;
    }
    const clutch_rules::DateKey today_key = date_key(today);
    int awaited = 0;
    for (const auto& egg : clutch.eggs) {
        awaited += is_awaited(clutch, egg, today_key) ? 1 : 0;
    }
    return awaited;
}

ClutchMetrics metrics(const Clutch& clutch, const std::string& today) {
    const clutch_rules::DateKey today_key = date_key(today);
    const ClutchSummary s = summary(clutch);
    ClutchMetrics result;
    result.eggs_total = s.eggs;
    result.born_total = s.born;
    result.status = s.status;
    DateChoice latest_birth;
    for (const auto& egg : clutch.eggs) {
        if (is_eligible_young(egg)) {
            ++result.creatable_total;
        }
        if (is_pending_hatch(egg)) {
            result.pending_hatches.push_back({egg.egg_no, clean_text(egg.expected_hatch_date)});
        }
        result.awaited_total += is_awaited(clutch, egg, today_key) ? 1 : 0;
        latest_birth.keep_greatest(validation::trimmed(egg.hatch_date));
    }
    result.latest_birth_date = latest_birth.text();
    sort_by_date(result.pending_hatches,
                 [](const PendingHatch& hatch) -> const std::string& { return hatch.date; });
    return result;
}

ClutchListMetrics list_metrics(const Clutch& clutch, const YoungTest& young_exists,
                               const std::string& today) {
    ClutchListMetrics result;
    static_cast<ClutchMetrics&>(result) = metrics(clutch, today);
    // A closed clutch is done with: an egg it left unhatched is awaited no more
    // in the lists, or the history tab and its filters would show it late for ever.
    if (!result.pending_hatches.empty() && clutch_rules::is_open(clutch)) {
        result.next_hatch_date = result.pending_hatches.front().date;
    }
    const auto next = date_key(result.next_hatch_date);
    const auto now = date_key(today);
    if (next && now) {
        result.days_to_hatch = *next - *now;
    }
    result.hatch_hint = hint_for(result.days_to_hatch);
    for (const auto& egg : clutch.eggs) {
        if (is_eligible_young(egg) && !young_exists(clutch, egg)) {
            ++result.pending_creation;
        }
    }
    result.visual_tag = tag_for(result);
    return result;
}

namespace {

// The latest day an open clutch showed life into `life`: its lay date, its eggs'
// lay and hatch dates; a clutch without a single one of those dates counts from
// the day it was recorded (created_at, in UTC, read by its date).
void keep_life_date(DateChoice& life, const Clutch& clutch) {
    DateChoice own;
    own.keep_greatest(validation::trimmed(clutch.lay_date));
    for (const auto& egg : clutch.eggs) {
        own.keep_greatest(validation::trimmed(egg.lay_date));
        own.keep_greatest(validation::trimmed(egg.hatch_date));
    }
    if (own.text().empty()) {
        own.keep_greatest(validation::trimmed(clutch.created_at).substr(0, 10));
    }
    life.keep_greatest(own.text());
}

// A pair's sums and dates, fed clutch by clutch; without the count of its recent
// births, which needs a walk over the eggs that the activity does anyway.
class PairSums {
  public:
    void add(const Clutch& clutch, const ClutchMetrics& m) {
        ++totals_.clutches_total;
        totals_.eggs_total += m.eggs_total;
        totals_.born_total += m.born_total;
        totals_.creatable_total += m.creatable_total;
        totals_.awaited_total += m.awaited_total;
        last_clutch_.keep_greatest(validation::trimmed(clutch.lay_date));
        last_birth_.keep_greatest(m.latest_birth_date);
        if (clutch_rules::is_open(clutch)) {
            ++totals_.open_clutches;
            keep_life_date(open_life_, clutch);
        }
    }

    PairTotals totals() const {
        PairTotals totals = totals_;
        totals.last_clutch_date = last_clutch_.text();
        totals.last_birth_date = last_birth_.text();
        totals.open_clutch_life_date = open_life_.text();
        return totals;
    }

  private:
    PairTotals totals_;
    DateChoice last_clutch_;
    DateChoice last_birth_;
    DateChoice open_life_;
};

// A pair's totals fed clutch by clutch, newest first.
class TotalsBuilder {
  public:
    void add(const Clutch& clutch, const ClutchMetrics& m) {
        sums_.add(clutch, m);
        // Every egg with a hatch date is a line of the recent births list.
        for (const auto& egg : clutch.eggs) {
            births_ += validation::trimmed(egg.hatch_date).empty() ? 0 : 1;
        }
    }

    PairTotals finish() const {
        PairTotals totals = sums_.totals();
        totals.recent_births = static_cast<int>(std::min(births_, RECENT_BIRTHS_LIMIT));
        return totals;
    }

  private:
    PairSums sums_;
    std::size_t births_ = 0;
};

// Feeds each clutch of a species' list, in its order, to the builder of its pair
// when that pair is listed, so the list is walked once; every listed pair gets
// its builder's result, the result of no clutch when it has none.
template <class MakeBuilder>
auto for_listed_pairs(const std::vector<MeasuredClutch>& clutches,
                      const std::vector<std::int64_t>& pair_ids, MakeBuilder make_builder) {
    using Builder = decltype(make_builder());
    std::unordered_map<std::int64_t, Builder> builders;
    builders.reserve(pair_ids.size());
    for (std::int64_t pair_id : pair_ids) {
        builders.try_emplace(pair_id, make_builder());
    }
    for (const auto& [clutch, m] : clutches) {
        auto found = builders.find(clutch->pair_id.value_or(0));
        if (found != builders.end()) {
            found->second.add(*clutch, *m);
        }
    }
    std::unordered_map<std::int64_t, decltype(std::declval<Builder&>().finish())> result;
    result.reserve(builders.size());
    for (auto& [pair_id, builder] : builders) {
        result.emplace(pair_id, builder.finish());
    }
    return result;
}

}  // namespace

std::unordered_map<std::int64_t, PairTotals> pair_totals(
    const std::vector<MeasuredClutch>& clutches, const std::vector<std::int64_t>& pair_ids) {
    return for_listed_pairs(clutches, pair_ids, [] { return TotalsBuilder(); });
}

namespace {

// A pair's activity fed clutch by clutch, newest first, so that a species' list
// is walked once in its own order, each clutch going to its pair's builder.
class ActivityBuilder {
  public:
    explicit ActivityBuilder(const YoungTest& young_exists) : young_exists_(&young_exists) {}

    void add(const Clutch& clutch, const ClutchMetrics& m) {
        sums_.add(clutch, m);
        const int pending = pending_creation(clutch);
        pending_ += pending;
        if (clutch_rules::is_open(clutch)) {
            active_pending_ += pending;
            active_eggs_ += m.eggs_total;
            active_born_ += m.born_total;
            active_creatable_ += m.creatable_total;
            active_last_birth_.keep_greatest(m.latest_birth_date);
            for (const auto& hatch : m.pending_hatches) {
                active_next_hatch_.keep_earliest(hatch.date);
            }
        }
        add_lines(lines_, clutch, m, *young_exists_);
    }

    PairActivity finish() {
        const PairTotals totals = sums_.totals();
        activity_.clutches_total = totals.clutches_total;
        activity_.eggs_total = totals.eggs_total;
        activity_.born_total = totals.born_total;
        activity_.creatable_total = totals.creatable_total;
        activity_.awaited_total = totals.awaited_total;
        activity_.open_clutches = totals.open_clutches;
        activity_.open_clutch_life_date = totals.open_clutch_life_date;
        activity_.pending_creation_total = pending_;
        activity_.active_pending_creation_total = active_pending_;
        activity_.last_clutch_date = totals.last_clutch_date;
        activity_.last_birth_date = totals.last_birth_date;
        activity_.active_eggs_total = active_eggs_;
        activity_.active_born_total = active_born_;
        activity_.active_creatable_total = active_creatable_;
        activity_.active_last_birth_date = active_last_birth_.text();
        activity_.active_next_hatch_date = active_next_hatch_.text();
        activity_.upcoming_hatches = lines_.upcoming.entries();
        activity_.recent_births = lines_.recent.entries();
        activity_.timeline = lines_.timeline.entries();
        if (!activity_.upcoming_hatches.empty()) {
            activity_.next_hatch_date = activity_.upcoming_hatches.front().date;
            activity_.next_hatch_label = activity_.upcoming_hatches.front().label;
        }
        return std::move(activity_);
    }

  private:
    int pending_creation(const Clutch& clutch) const {
        int pending = 0;
        for (const auto& egg : clutch.eggs) {
            if (is_eligible_young(egg) && !(*young_exists_)(clutch, egg)) {
                ++pending;
            }
        }
        return pending;
    }

    const YoungTest* young_exists_;
    PairSums sums_;
    PairActivity activity_;
    int pending_ = 0;
    int active_pending_ = 0;
    int active_eggs_ = 0;
    int active_born_ = 0;
    int active_creatable_ = 0;
    DateChoice active_last_birth_;
    DateChoice active_next_hatch_;
    PairLines lines_;
};

}  // namespace

PairActivity pair_activity(const std::vector<MeasuredClutch>& clutches,
                           const YoungTest& young_exists) {
    ActivityBuilder builder(young_exists);
    for (const auto& [clutch, m] : clutches) {
        builder.add(*clutch, *m);
    }
    return builder.finish();
}

std::unordered_map<std::int64_t, PairActivity> pair_activities(
    const std::vector<MeasuredClutch>& clutches, const std::vector<std::int64_t>& pair_ids,
    const YoungTest& young_exists) {
    return for_listed_pairs(clutches, pair_ids,
                            [&young_exists] { return ActivityBuilder(young_exists); });
}

std::vector<MeasuredClutch> measure(const std::vector<Clutch>& clutches,
                                    std::vector<ClutchMetrics>& measured) {
    const std::string today = clock::today_iso();
    measured.clear();
    measured.reserve(clutches.size());
    for (const auto& clutch : clutches) {
        measured.push_back(metrics(clutch, today));
    }
    std::vector<MeasuredClutch> items;
    items.reserve(clutches.size());
    for (std::size_t i = 0; i < clutches.size(); ++i) {
        items.push_back({&clutches[i], &measured[i]});
    }
    return items;
}

PairActivity pair_activity(const std::vector<Clutch>& clutches, const YoungTest& young_exists) {
    std::vector<ClutchMetrics> measured;
    return pair_activity(measure(clutches, measured), young_exists);
}

}  // namespace plumaris::clutch_figures
