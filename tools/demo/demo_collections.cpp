/*
 * Plays the breeding history of one species as a simulation driven by an agenda of dated actions.
 * The build first plans every pair on paper, then schedules the day each pair forms; forming a
 * pair schedules its clutches and its end, and closing a clutch schedules what becomes of the
 * young. The actions share the list of breeders, addressed by index, whose busy and gone flags
 * decide who may still be paired, sold or lost. All draws come from the run's one random stream,
 * so adding or reordering a draw changes everything generated after it.
 */
#include "demo/demo_collections.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_rules.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"

namespace plumaris::demo {

namespace {

// Youngest age at which a bird is taken into a pair, counted on the day the pair forms.
constexpr int BREEDING_AGE_DAYS = 240;

// Turns a stored bird back into the form that update_bird takes, so a change to one field sends
// the others as they were. A field missing here would go out with its default value instead. An
// absent price becomes empty text, not zero.
BirdData data_of(const Bird& bird) {
    auto price = [](const std::optional<double>& value) {
        return value ? DemoRun::money(*value) : std::string();
    };
    BirdData data;
    data.name = bird.name;
    data.ring_number = bird.ring_number;
    data.species = bird.species;
    data.mutation_visual = bird.mutation_visual;
    data.mutation_genetic = bird.mutation_genetic;
    data.sex = bird.sex;
    data.birth_date = bird.birth_date;
    data.status = bird.status;
    data.origin = bird.origin;
    data.purchase_price = price(bird.purchase_price);
    data.purchase_date = bird.purchase_date;
    data.sale_price = price(bird.sale_price);
    data.sale_date = bird.sale_date;
    data.notes = bird.notes;
    data.cage_no = bird.cage_no;
    data.cites_name = bird.cites_name;
    data.photo_original = bird.photo_original;
    data.photo_thumb = bird.photo_thumb;
    return data;
}

// Every species names its birds in an order of its own.
std::vector<std::string> shuffled(std::vector<std::string> names, Random& rng) {
    // A Fisher-Yates shuffle from the end: each position swaps with one drawn from 0 up to itself.
    // An empty list starts at -1 and skips the loop.
    for (int i = static_cast<int>(names.size()) - 1; i > 0; --i) {
        std::swap(names[static_cast<std::size_t>(i)],
                  names[static_cast<std::size_t>(rng.between(0, i))]);
    }
    return names;
}

// Both parents of the first bird must be known, because two empty optionals compare equal and any
// two founders would otherwise count as siblings. Birds that share just one parent are not full
// siblings and may be paired.
bool full_siblings(const std::optional<std::int64_t>& father_a,
                   const std::optional<std::int64_t>& mother_a,
                   const std::optional<std::int64_t>& father_b,
                   const std::optional<std::int64_t>& mother_b) {
    return father_a && mother_a && father_a == father_b && mother_a == mother_b;
}

}  // namespace

// The run and the species are held by reference and must outlive the builder. The male names are
// shuffled before the female ones, following the order in which the members are declared.
SpeciesBuilder::SpeciesBuilder(DemoRun& run, const SpeciesProfile& species)
    : run_(run),
      species_(species),
      male_names_(shuffled(male_names(), run.rng)),
      female_names_(shuffled(female_names(), run.rng)) {}

void SpeciesBuilder::build(int pair_count) {
    // The scheduled actions keep references to the elements of this vector, so it must not grow
    // once scheduling starts. It stays alive until run_schedule has emptied the agenda.
    auto plans = plan_pairs(pair_count);
    first_day_ = run_.today;
    for (auto& plan : plans) {
        // The 60 days match the longest lead in buy_founder, so a founder bought for the earliest
        // pair still falls on or after the first day.
        first_day_ = std::min(first_day_, plan.start - days(60));
        schedule(plan.start, [this, &plan] { form_pair(plan); });
    }
    run_schedule();
}

// Lays out a pair's dates without touching the database. An ended pair is planned forwards from
// its start; open, between and idle pairs are planned backwards from their last clutch, whose date
// defines their state today; a recent pair has a start and no clutches yet.
SpeciesBuilder::PairPlan SpeciesBuilder::plan_pair(int number, PairKind kind, Situation situation) {
    Random& rng = run_.rng;
    const Day today = run_.today;
    const days incubation{species_.incubation_days};
    PairPlan plan;
    plan.kind = kind;
    plan.situation = situation;
    plan.cage = "G" + std::to_string(number + 1);
    // Most pairs raise three young of four eggs; now and then one does poorly.
    const bool poor = rng.chance(0.1);
    plan.fertility = poor ? rng.real(0.45, 0.6) : rng.real(0.82, 0.96);
    plan.hatch_rate = poor ? rng.real(0.45, 0.6) : rng.real(0.82, 0.96);

    // Puts earlier clutches in front of the last one, 70 to 130 days apart, so the list stays in
    // date order and has at least one entry. With three clutches and gaps of 100 and 80 days, they
    // fall 180, 80 and 0 days before the last.
    auto going_back = [&](Day last, int count) {
        std::vector<Day> lays = {last};
        while (static_cast<int>(lays.size()) < count) {
            lays.insert(lays.begin(), lays.front() - days(rng.between(70, 130)));
        }
        return lays;
    };
    switch (kind) {
        case PairKind::ended: {
            plan.start = today - days(rng.between(700, 1700));
            Day lay = plan.start + days(rng.between(15, 40));
            const int count = rng.between(4, 10);
            // The first clutch comes at least 660 days ago (700 less 40), well before the 120-day
            // limit, so the list is not empty when its last entry is read below.
            while (static_cast<int>(plan.lays.size()) < count && lay <= today - days(120)) {
                plan.lays.push_back(lay);
                lay += days(rng.between(70, 130));
            }
            plan.end = plan.lays.back() + incubation + days(rng.between(40, 90));
            // Keeps the end in the past, since schedule drops later days and the pair would stay
            // active.
            plan.end = std::min(*plan.end, today - days(5));
            return plan;
        }
        case PairKind::open:
            plan.lays =
                going_back(situation_lay_date(situation, species_, today), rng.between(3, 9));
            break;
        case PairKind::between:
            plan.lays =
                going_back(today - incubation - days(30 + rng.between(0, 40)), rng.between(3, 8));
            break;
        case PairKind::idle:
            plan.lays = going_back(today - days(rng.between(150, 420)), rng.between(2, 6));
            break;
        case PairKind::recent:
            plan.start = today - days(rng.between(5, 40));
            return plan;
    }
    // A recent pair has returned already, as front() needs at least one clutch.
    plan.start = plan.lays.front() - days(rng.between(15, 40));
    return plan;
}

std::vector<SpeciesBuilder::PairPlan> SpeciesBuilder::plan_pairs(int pair_count) {
    const auto& situations = situations_in_order();
    std::vector<PairPlan> plans;
    int open_pairs = 0;
    for (int n = 0; n < pair_count; ++n) {
        // The first pairs of every species cover the situations the dashboard follows
        // and leave two pairs in the history.
        PairKind kind = n < 5 ? PairKind::open : PairKind::ended;
        // Pairs 0 to 4 are open and 5 and 6 ended, without a draw. From the eighth on, about 35%
        // are ended, 40% open, 10% between, 8% idle and 7% recent; a draw of 0.80, for instance,
        // gives between.
        if (n >= 7) {
            const double draw = run_.rng.real(0.0, 1.0);
            kind = draw < 0.35   ? PairKind::ended
                   : draw < 0.75 ? PairKind::open
                   : draw < 0.85 ? PairKind::between
                   : draw < 0.93 ? PairKind::idle
                                 : PairKind::recent;
        }
        Situation situation = Situation::empty;
        if (kind == PairKind::open) {
            // Open pairs take the situations in their listed order until each has appeared once,
            // and random ones after that.
            situation = open_pairs < static_cast<int>(situations.size())
                            ? situations[open_pairs]
                            : run_.rng.pick(situations);
            ++open_pairs;
        }
        plans.push_back(plan_pair(n, kind, situation));
    }
    return plans;
}

// Days after today are dropped, so nothing is recorded before it could have happened. The counter
// in the key makes actions of the same day run in the order they were scheduled.
void SpeciesBuilder::schedule(Day day, std::function<void()> action) {
    if (day <= run_.today) {
        agenda_.emplace(std::make_pair(day, agenda_order_++), std::move(action));
    }
}

void SpeciesBuilder::run_schedule() {
    while (!agenda_.empty()) {
        auto next = agenda_.begin();
        // The action is moved out and its entry erased before it runs, because it may add entries
        // of its own. The next round starts again from the earliest one.
        auto action = std::move(next->second);
        agenda_.erase(next);
        action();
    }
}

void SpeciesBuilder::form_pair(PairPlan& plan) {
    const std::size_t male = take_breeder("M", plan.start, nullptr);
    // The mate's pointer is read only while candidates are compared, before buy_founder can grow
    // breeders_ and move its elements. Keep indices, not references, across these calls.
    const std::size_t female = take_breeder("F", plan.start, &breeders_[male]);
    breeders_[male].busy = true;
    breeders_[female].busy = true;
    plan.male = male;
    plan.female = female;
    plan.male_id = breeders_[male].id;
    plan.female_id = breeders_[female].id;

    PairInput input;
    input.male_bird_id = plan.male_id;
    input.female_bird_id = plan.female_id;
    input.start_date = DemoRun::iso(plan.start);
    input.cage_no = plan.cage;
    input.notes = run_.rng.pick(pair_notes());
    plan.pair_id = *run_.context.pair_service().create_pair(input).id;
    ++run_.totals.pairs;

    // Clutches and the end are scheduled only now, because their actions need the pair's id.
    for (std::size_t i = 0; i < plan.lays.size(); ++i) {
        schedule(plan.lays[i], [this, &plan, i] { lay_clutch(plan, i); });
    }
    if (plan.end) {
        schedule(*plan.end, [this, &plan] { end_pair(plan); });
    }
}

void SpeciesBuilder::lay_clutch(PairPlan& plan, std::size_t index) {
    const Day lay = plan.lays[index];
    // Only the last clutch of an open pair stays open. Each other one is written with its final
    // eggs and closed at once, even though the agenda stands at its laying day.
    const bool open = plan.kind == PairKind::open && index + 1 == plan.lays.size();
    const int year = DemoRun::year_of(lay);
    int brood = 1;
    // Broods are numbered within the calendar year: clutches laid in November, February and May
    // become 1, 1 and 2. The register number below also restarts each year but runs across all
    // pairs of the species, so the seventh of 2024 is R24-007.
    for (std::size_t i = 0; i < index; ++i) {
        brood += DemoRun::year_of(plan.lays[i]) == year ? 1 : 0;
    }
    char reg[32];
    std::snprintf(reg, sizeof reg, "R%02d-%03d", year % 100, ++register_numbers_[year]);

    ClutchInput input;
    input.pair_id = plan.pair_id;
    input.reg_number = reg;
    input.ninhada_no = std::to_string(brood);
    input.viveiro_no = plan.cage;
    input.lay_date = DemoRun::iso(lay);
    input.incubation_days = std::to_string(species_.incubation_days);
    input.notes = run_.rng.pick(clutch_notes());
    input.eggs = open ? situation_eggs(plan.situation, lay, species_, run_)
                      : finished_eggs(lay, species_, run_, plan.fertility, plan.hatch_rate);

    ClutchService& clutches = run_.context.clutch_service();
    const std::int64_t clutch_id = *clutches.create_clutch(input).id;
    ++run_.totals.clutches;
    if (!open) {
        register_young(plan, clutches.close_clutch(clutch_id));
    }
}

// Takes the birds made by closing a clutch into the breeders. This relies on last_bird_id being
// the newest bird, so any step that creates birds in between must update it, as buy_founder does.
void SpeciesBuilder::register_young(const PairPlan& plan, const Clutch& closed) {
    BirdService& birds = run_.context.bird_service();
    for (const auto& egg : closed.eggs) {
        if (egg.ring_number.empty() || !clutch_rules::is_born_status(egg.bird_status)) {
            continue;
        }
        // Closing inserted the young one after another in egg order, so their ids
        // follow the last one known; reading each back by id confirms it.
        auto bird = birds.get_bird(run_.last_bird_id + 1);
        if (!bird || bird->ring_number != egg.ring_number) {
            throw std::logic_error("A cria do ovo " + std::to_string(egg.egg_no) +
                                   " não foi encontrada.");
        }
        ++run_.last_bird_id;
        ++run_.totals.birds;
        if (bird->status != "Ativa") {
            continue;  // sold in the nest
        }
        Breeder young;
        young.id = *bird->id;
        young.sex = bird->sex;
        const auto born = clutch_rules::date_key(bird->birth_date);
        // An unreadable birth date falls back to today, which keeps the bird below breeding age.
        young.born = born ? born->days() : run_.today;
        young.father = plan.male_id;
        young.mother = plan.female_id;
        young.mutation = phenotype(breeders_[plan.male], breeders_[plan.female]);
        young.bred_here = true;
        breeders_.push_back(young);
        // Young join the list before the agenda reaches their hatching day; the age test in
        // take_breeder keeps them out of pairs until they are old enough.
        plan_fate(breeders_.size() - 1, young.born);
    }
}

// One draw settles the plan: 45% are sold, 5% die, 5% are reserved, 3% are transferred, and the
// remaining 42% stay. The plan is only an intention, as each action checks the bird again on its
// day.
void SpeciesBuilder::plan_fate(std::size_t breeder, Day hatched) {
    Random& rng = run_.rng;
    const double draw = rng.real(0.0, 1.0);
    if (draw < 0.45) {
        const Day sold = hatched + days(rng.between(90, 300));
        const double price = std::round(rng.real(species_.sale_price_min, species_.sale_price_max));
        schedule(sold, [this, breeder, sold, price] {
            // A bird that is in a pair on its sale day is kept, and the sale is not tried again
            // later. The index is captured because breeders_ may have moved its elements since.
            if (breeders_[breeder].busy || breeders_[breeder].gone) {
                return;
            }
            change_bird(breeder, [&](BirdData& data) {
                data.status = "Vendida";
                data.sale_price = DemoRun::money(price);
                data.sale_date = DemoRun::iso(sold);
            });
            breeders_[breeder].gone = true;
            ++run_.totals.revenues;
        });
    } else if (draw < 0.50) {
        schedule(hatched + days(rng.between(15, 700)), [this, breeder] {
            if (!breeders_[breeder].busy && !breeders_[breeder].gone) {
                change_bird(breeder, [](BirdData& data) { data.status = "Falecida"; });
                breeders_[breeder].gone = true;
            }
        });
    } else if (draw < 0.55) {
        schedule(hatched + days(rng.between(60, 120)), [this, breeder] {
            if (!breeders_[breeder].busy && !breeders_[breeder].gone) {
                change_bird(breeder, [](BirdData& data) { data.status = "Reservada"; });
                breeders_[breeder].gone = true;
            }
        });
    } else if (draw < 0.58) {
        // Ceded to a fellow breeder, with the transfer declaration the program fills.
        schedule(hatched + days(rng.between(120, 400)), [this, breeder] {
            if (!breeders_[breeder].busy && !breeders_[breeder].gone) {
                change_bird(breeder, [](BirdData& data) { data.status = "Transferida"; });
                breeders_[breeder].gone = true;
            }
        });
    }
}

void SpeciesBuilder::end_pair(PairPlan& plan) {
    // Drops the leading G of the cage, so G12 sends the birds to flights M12 and F12.
    const std::string number = plan.cage.substr(1);
    run_.context.pair_service().terminate_pair(plan.pair_id, DemoRun::iso(*plan.end),
                                               "Voadeira M" + number, "Voadeira F" + number);
    // Frees both birds, which may then enter a later pair or meet a fate still waiting in the
    // agenda.
    for (auto& breeder : breeders_) {
        if (breeder.id == plan.male_id || breeder.id == plan.female_id) {
            breeder.busy = false;
        }
    }
}

// Returns the index of a bird of this sex that is free, old enough on the given day and not a full
// sibling of the mate, or buys one. Young of unknown sex match neither call and so are not paired.
std::size_t SpeciesBuilder::take_breeder(const std::string& sex, Day on, const Breeder* mate) {
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < breeders_.size(); ++i) {
        const Breeder& b = breeders_[i];
        if (b.sex == sex && !b.busy && !b.gone && b.born + days(BREEDING_AGE_DAYS) <= on &&
            !(mate && full_siblings(b.father, b.mother, mate->father, mate->mother))) {
            candidates.push_back(i);
        }
    }
    // Now and then new blood is bought even when the aviary has its own young.
    if (candidates.empty() || run_.rng.chance(0.15)) {
        return buy_founder(sex, on);
    }
    const std::size_t chosen = run_.rng.pick(candidates);
    if (breeders_[chosen].bred_here) {
        // A young kept for breeding gets a name, and the colour it shows replaces
        // the parents' pair of mutations its record was created with.
        const std::string name = next_name(sex);
        // Naming waits until a bird is first chosen, so names are not used up on young that are
        // sold or lost. Clearing bred_here below keeps the name through later pairs.
        const std::string mutation = breeders_[chosen].mutation;
        change_bird(chosen, [&](BirdData& data) {
            data.name = name;
            data.mutation_visual = mutation;
        });
        breeders_[chosen].bred_here = false;  // named now
    }
    return chosen;
}

// Mostly the colour of one parent; now and then one that the parents carried.
std::string SpeciesBuilder::phenotype(const Breeder& father, const Breeder& mother) {
    Random& rng = run_.rng;
    if (rng.chance(0.15)) {
        return rng.pick(species_.mutations);
    }
    return rng.chance(0.5) ? father.mutation : mother.mutation;
}

// Buys or receives an adult for a pair starting on the given day. It is at least 250 days old when
// acquired and 10 more when paired, so it passes the breeding age without a test.
std::size_t SpeciesBuilder::buy_founder(const std::string& sex, Day on) {
    Random& rng = run_.rng;
    const Day bought = on - days(rng.between(10, 60));
    const Day born = bought - days(rng.between(250, 900));
    const bool gift = rng.chance(0.08);

    BirdData data;
    data.name = next_name(sex);
    // A few birds came without a ring, as gifts from other breeders.
    data.ring_number =
        gift && rng.chance(0.5) ? "" : run_.next_ring(rng.pick(breeder_codes()), born);
    data.species = species_.scientific_name;
    data.mutation_visual = rng.pick(species_.mutations);
    data.sex = sex;
    data.birth_date = DemoRun::iso(born);
    data.status = "Ativa";
    data.cites_name = species_.cites_name;
    if (gift) {
        data.origin = "Oferta";
        data.notes = "Oferecido por um criador amigo.";
    } else {
        // Doubling, rounding and halving gives steps of 0.50: 37.30 becomes 74.6, then 75, then
        // 37.50.
        const double price =
            std::round(rng.real(species_.purchase_price_min, species_.purchase_price_max) * 2) / 2;
        data.origin = "Compra";
        data.purchase_price = DemoRun::money(price);
        data.purchase_date = DemoRun::iso(bought);
        data.notes = rng.chance(0.5) ? "Comprado em exposição." : "Comprado a criador.";
        ++run_.totals.expenses;
    }
    const Bird bird = run_.context.bird_service().create_bird(data);
    // Keeps register_young's count of ids in step with this insertion.
    run_.last_bird_id = *bird.id;
    ++run_.totals.birds;

    Breeder founder;
    founder.id = *bird.id;
    founder.sex = sex;
    founder.born = born;
    founder.mutation = data.mutation_visual;
    breeders_.push_back(founder);
    return breeders_.size() - 1;
}

// Goes through the shuffled names and numbers the repeats: with 40 names, the 41st bird gets the
// first name followed by 2. The lists must not be empty, as their size is the divisor.
std::string SpeciesBuilder::next_name(const std::string& sex) {
    const auto& names = sex == "M" ? male_names_ : female_names_;
    int& used = sex == "M" ? males_named_ : females_named_;
    const int round = used / static_cast<int>(names.size());
    std::string name = names[static_cast<std::size_t>(used % static_cast<int>(names.size()))];
    ++used;
    return round == 0 ? name : name + " " + std::to_string(round + 1);
}

// Reads the bird afresh, applies the change and writes the whole record back, so earlier changes
// are kept. The bird must exist, since the result of the lookup is used unchecked.
void SpeciesBuilder::change_bird(std::size_t breeder,
                                 const std::function<void(BirdData&)>& change) {
    BirdService& birds = run_.context.bird_service();
    const std::int64_t id = breeders_[breeder].id;
    BirdData data = data_of(*birds.get_bird(id));
    change(data);
    birds.update_bird(id, data);
}

}  // namespace plumaris::demo
