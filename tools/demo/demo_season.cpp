/*
 * Fills the current database with a register in mid-season. For each species it makes a collection
 * and sets it as the current one, writes the founders, pairs them, gives each pair its clutches,
 * and adds money entries last. All species share one DemoRun, so random draws, ring numbers and
 * totals run on from one species to the next. The order of the draws is therefore part of the
 * result: a draw added, removed or moved changes every record after it for the same seed.
 */
#include "demo/demo_season.h"

#include <algorithm>
#include <stdexcept>

#include "app/app_context.h"
#include "demo/demo_catalogue.h"
#include "demo/demo_money.h"
#include "demo/demo_run.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_rules.h"
#include "domain/clutches/clutch_service.h"
#include "domain/collections/collection_service.h"
#include "domain/pairs/pair_service.h"
#include "util/clock.h"

namespace plumaris::demo {

namespace {

// One species of the register: its founders paired one to one, each pair's
// clutches in date order (the last one of some active pairs still open), the
// young of the finished clutches, and its money.
class SeasonSpecies {
  public:
    // The founders count towards the species' birds, so only the rest is left for the clutches to
    // bring: with the default shape 2000 - 2 * 300 = 1400. A shape with more founders than birds
    // gives 0, not a negative number.
    SeasonSpecies(DemoRun& run, const SpeciesProfile& species, const SeasonShape& shape,
                  int open_clutches)
        : run_(run),
          species_(species),
          shape_(shape),
          open_clutches_(open_clutches),
          young_left_(std::max(0, shape.birds_per_species - 2 * shape.pairs_per_species)) {}

    // Founders come first because a pair needs both ids, and the pair at index n joins male n and
    // female n. The remaining birds must wait until all pairs are written, since checked_eggs
    // lowers young_left_ for each young bird it plans. With the default shape at least 1437
    // clutches per species are finished, enough for the 1400 young, so that last loop adds none.
    void build() {
        std::vector<std::int64_t> males;
        std::vector<std::int64_t> females;
        for (int n = 0; n < shape_.pairs_per_species; ++n) {
            males.push_back(add_founder("M", n));
            females.push_back(add_founder("F", n));
        }
        for (int n = 0; n < shape_.pairs_per_species; ++n) {
            add_pair(n, males[static_cast<std::size_t>(n)], females[static_cast<std::size_t>(n)]);
        }
        // Birds the clutches did not bring: kept apart, in no pair.
        for (int n = shape_.pairs_per_species; young_left_ > 0; ++n, --young_left_) {
            // The numbering goes on from the founders, so names continue their series, and the
            // sexes alternate with the parity of n.
            add_founder(n % 2 ? "F" : "M", n);
        }
        add_money();
    }

  private:
    std::int64_t add_founder(const std::string& sex, int number) {
        const auto& names = sex == "M" ? male_names() : female_names();
        const auto size = static_cast<int>(names.size());
        // At least 1900 days old, so born before any ended pair began: those start at most 1800 +
        // 40 = 1840 days ago.
        const Day born = run_.today - days(run_.rng.between(1900, 2600));
        BirdData data;
        data.name = names[static_cast<std::size_t>(number % size)];
        // Once the list is used up the names start again with a number: with 40 names, bird 85
        // takes the name at index 5 and the suffix 85 / 40 + 1 = 3.
        if (number >= size) {
            data.name += " " + std::to_string(number / size + 1);
        }
        data.ring_number = run_.next_ring(run_.rng.pick(breeder_codes()), born);
        data.species = species_.scientific_name;
        data.mutation_visual = run_.rng.pick(species_.mutations);
        data.sex = sex;
        data.birth_date = DemoRun::iso(born);
        data.origin = "Criação própria";
        data.cites_name = species_.cites_name;
        ++run_.totals.birds;
        return *run_.context.bird_service().create_bird(data).id;
    }

    // The first pairs are the active ones, and the first of those have a clutch open.
    void add_pair(int number, std::int64_t male, std::int64_t female) {
        Random& rng = run_.rng;
        const bool active = number < shape_.active_pairs_per_species;
        // Open implies active, because the count handed to the constructor is capped at the active
        // pairs.
        const bool open = number < open_clutches_;
        std::vector<Day> lays;
        if (active) {
            // An active pair is dated backwards from its latest clutch, so that one stays recent
            // however many came before. Each earlier lay goes in at the front, which keeps the
            // dates ascending: a last lay 20 days ago and a gap of 100 give 120 and 20 days ago.
            lays.push_back(run_.today - days(open ? rng.between(14, 34) : rng.between(40, 90)));
            while (static_cast<int>(lays.size()) < shape_.clutches_per_pair) {
                lays.insert(lays.begin(), lays.front() - days(rng.between(70, 130)));
            }
        } else {
            // An ended pair is dated forwards. With five clutches the four gaps add at most 520
            // days, so the last lay is at least 980 days ago and the end of the pair, at most 120
            // days later, is still in the past.
            lays.push_back(run_.today - days(rng.between(1500, 1800)));
            while (static_cast<int>(lays.size()) < shape_.clutches_per_pair) {
                lays.push_back(lays.back() + days(rng.between(70, 130)));
            }
        }
        const std::string cage = "G" + std::to_string(number + 1);
        PairInput input;
        input.male_bird_id = male;
        input.female_bird_id = female;
        // lays.front() is the earliest lay in both cases, so the pair starts before its first
        // clutch.
        input.start_date = DemoRun::iso(lays.front() - days(rng.between(15, 40)));
        input.cage_no = cage;
        input.notes = rng.pick(pair_notes());
        PairService& pairs = run_.context.pair_service();
        const std::int64_t pair_id = *pairs.create_pair(input).id;
        ++run_.totals.pairs;

        for (std::size_t i = 0; i < lays.size(); ++i) {
            const bool last = i + 1 == lays.size();
            add_clutch(pair_id, cage, lays[i], static_cast<int>(i) + 1, open && last);
        }
        if (!active) {
            const std::string n = std::to_string(number + 1);
            // Ended only after its clutches are written, counting from the last lay; each bird
            // gets a cage of its own.
            pairs.terminate_pair(pair_id, DemoRun::iso(lays.back() + days(rng.between(60, 120))),
                                 "Voadeira M" + n, "Voadeira F" + n);
        }
    }

    void add_clutch(std::int64_t pair_id, const std::string& cage, Day lay, int brood, bool open) {
        ClutchInput input;
        input.pair_id = pair_id;
        // Runs on over all pairs of the species and starts again at R-1 for the next one, while
        // the brood number counts within the pair.
        input.reg_number = "R-" + std::to_string(++register_number_);
        input.ninhada_no = std::to_string(brood);
        input.viveiro_no = cage;
        input.lay_date = DemoRun::iso(lay);
        input.incubation_days = std::to_string(species_.incubation_days);
        input.notes = run_.rng.pick(clutch_notes());
        input.eggs = open ? unchecked_eggs(lay) : checked_eggs(lay);
        ClutchService& clutches = run_.context.clutch_service();
        const std::int64_t clutch_id = *clutches.create_clutch(input).id;
        ++run_.totals.clutches;
        if (!open) {
            // The ringed young of checked_eggs become birds here, although they are already in the
            // totals.
            clutches.close_clutch(clutch_id);
        }
    }

    // Laid day by day up to today, and not candled yet: no status, no hatch.
    std::vector<EggInput> unchecked_eggs(Day lay) {
        std::vector<EggInput> eggs;
        const int count = run_.rng.between(5, 8);
        for (int i = 0; i < count; ++i) {
            const Day laid_on = lay + days(i * species_.egg_interval_days);
            // An egg due today still counts. A clutch begun 14 days ago with 3 days between eggs
            // has them 14, 11, 8, 5 and 2 days ago; a sixth would fall tomorrow, so the clutch
            // stops at five even if more were drawn.
            if (laid_on > run_.today) {
                break;
            }
            EggInput egg;
            egg.lay_date = DemoRun::iso(laid_on);
            eggs.push_back(egg);
        }
        return eggs;
    }

    // Three to five eggs, about half the slots, each with its outcome; while the
    // species still has young to register, the first egg hatched and was ringed,
    // and closing the clutch registers it.
    std::vector<EggInput> checked_eggs(Day lay) {
        Random& rng = run_.rng;
        std::vector<EggInput> eggs;
        const int count = rng.between(3, 5);
        for (int i = 0; i < count; ++i) {
            const Day laid_on = lay + days(i * species_.egg_interval_days);
            const Day hatched = laid_on + days(species_.incubation_days);
            EggInput egg;
            egg.lay_date = DemoRun::iso(laid_on);
            // Drawn for every egg, even for a ringed first one that ignores it. For the others it
            // splits the outcomes into 45% not fertilised, 30% dead in the shell, 15% empty and
            // 10% hatched but lost.
            const double draw = rng.real(0.0, 1.0);
            if (i == 0 && young_left_ > 0) {
                --young_left_;
                ++run_.totals.birds;
                egg.egg_status = "Fecundado";
                egg.hatch_date = DemoRun::iso(hatched);
                egg.bird_status = "Nasceu";
                // The hatch date picks the ring year, so an egg laid in December and hatched in
                // January takes a number of the new year's series.
                egg.ring_number = run_.next_ring(OWN_BREEDER_CODE, hatched);
                egg.sex = rng.chance(0.5) ? "M" : "F";
            } else if (draw < 0.45) {
                egg.egg_status = "Não fecundado";
            } else if (draw < 0.75) {
                egg.egg_status = "Fecundado";
                egg.bird_status = "Morreu";  // died in the shell
            } else if (draw < 0.9) {
                egg.egg_status = "Vazio";
            } else {
                egg.egg_status = "Fecundado";  // hatched, lost in the nest
                egg.hatch_date = DemoRun::iso(hatched);
                egg.bird_status = "Morreu";
            }
            eggs.push_back(egg);
        }
        return eggs;
    }

    void add_money() {
        const int this_year = DemoRun::year_of(run_.today);
        // The current year counts as one of the years: with five of them in 2027 the entries start
        // on 1 January 2023.
        const Day since{std::chrono::year{this_year - shape_.money_years + 1} /
                        std::chrono::January / 1};
        const int target = shape_.money_entries_per_species;
        const int before = run_.totals.expenses + run_.totals.revenues;
        // Progress is read from the totals, not from the number of calls, and against their value
        // before this species, as they span the whole run. The cap of three attempts per wanted
        // entry ends the loop even when calls add nothing.
        for (int attempts = 0;
             run_.totals.expenses + run_.totals.revenues - before < target && attempts < target * 3;
             ++attempts) {
            add_occasional_entry(run_, since);
        }
    }

    DemoRun& run_;
    const SpeciesProfile& species_;
    const SeasonShape& shape_;
    int open_clutches_;
    // Young birds still to be registered; checked_eggs and the last loop of build() both count it
    // down.
    int young_left_;
    int register_number_ = 0;
};

}  // namespace

DemoTotals generate_season_register(AppContext& context, const SeasonShape& shape,
                                    std::uint32_t seed) {
    const int available = static_cast<int>(species_profiles().size());
    // Checked before anything is written, since the number divides the open clutches, indexes the
    // profiles and guarantees that a first collection exists at the end.
    if (shape.species < 1 || shape.species > available) {
        throw std::invalid_argument("O registo de época tem de ter de 1 a " +
                                    std::to_string(available) + " espécies.");
    }
    // The full name is needed because Day alone means the chrono type in this namespace.
    DemoRun run(context, seed, plumaris::Day::read(clock::today_iso())->days(), shape.species);
    std::optional<std::int64_t> first;
    for (int i = 0; i < shape.species; ++i) {
        const SpeciesProfile& species = species_profiles()[static_cast<std::size_t>(i)];
        const auto collection =
            context.collection_service().create_collection(species.collection_name);
        context.set_current_collection(*collection.id);
        first = first ? first : collection.id;
        // The open clutches go round the species, the first ones taking the remainder.
        const int open =
            shape.open_clutches / shape.species + (i < shape.open_clutches % shape.species ? 1 : 0);
        // 625 open clutches over ten species give 62 each and 5 left over, so the first five
        // species get 63. Each pair has at most one clutch open, hence the cap at the active
        // pairs.
        SeasonSpecies(run, species, shape, std::min(open, shape.active_pairs_per_species)).build();
        ++run.totals.species;
    }
    context.set_current_collection(*first);
    return run.totals;
}

}  // namespace plumaris::demo
