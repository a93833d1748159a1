#include "demo/demo_eggs.h"

namespace plumaris::demo {

namespace {

// Young are sexed by sight or by DNA some months after hatching.
std::string young_sex(Day hatched, DemoRun& run) {
    const bool sexed = run.today - hatched > days(150) ? run.rng.chance(0.96) : run.rng.chance(0.3);
    if (!sexed) {
        return "U";
    }
    return run.rng.chance(0.5) ? "M" : "F";
}

// Ringing happens about a week after hatching.
bool ringed_by_now(Day hatched, DemoRun& run) {
    return run.today - hatched >= days(8);
}

EggInput laid(Day day) {
    EggInput egg;
    egg.lay_date = DemoRun::iso(day);
    return egg;
}

// The clutch form takes "Nasceu" and "Vendido" only with a ring, so a chick still
// too young for one is recorded as kept until it is ringed.
void hatch(EggInput& egg, Day hatched, DemoRun& run, const char* status) {
    egg.egg_status = "Fecundado";
    egg.hatch_date = DemoRun::iso(hatched);
    if (!ringed_by_now(hatched, run)) {
        egg.bird_status = "Retido";
        return;
    }
    egg.bird_status = status;
    egg.ring_number = run.next_ring(OWN_BREEDER_CODE, hatched);
    egg.sex = young_sex(hatched, run);
}

// A chick that died in the nest before it was ringed.
void lost_in_nest(EggInput& egg, Day hatched) {
    egg.egg_status = "Fecundado";
    egg.hatch_date = DemoRun::iso(hatched);
    egg.bird_status = "Morreu";
}

int egg_count(const SpeciesProfile& species, DemoRun& run) {
    return run.rng.between(species.min_eggs, species.max_eggs);
}

// An egg that will never hatch: some breeders also mark its young as dead, many
// leave that column empty (every other day here, so both show in the figures).
void never_hatches(EggInput& egg, Day laid_on, const char* egg_status) {
    egg.egg_status = egg_status;
    if (laid_on.time_since_epoch().count() % 2 == 0) {
        egg.bird_status = "Morreu";
    }
}

// Eggs are candled after a week: before that nobody knows whether they are fertile.
// A clear egg is taken out of the nest: there is no hatch to wait for.
void candle(EggInput& egg, Day laid_on, DemoRun& run, double fertility) {
    if (run.today - laid_on < days(7)) {
        return;
    }
    if (run.rng.chance(fertility)) {
        egg.egg_status = "Fecundado";
    } else {
        never_hatches(egg, laid_on, "Não fecundado");
    }
}

}  // namespace

const std::vector<Situation>& situations_in_order() {
    static const std::vector<Situation> order = {
        Situation::due_today,     Situation::due_tomorrow,
        Situation::overdue,       Situation::pending_creation,
        Situation::due_in_week,   Situation::hatching,
        Situation::fresh_eggs,    Situation::all_born,
        Situation::dead_in_shell, Situation::empty,
    };
    return order;
}

Day situation_lay_date(Situation situation, const SpeciesProfile& species, Day today) {
    const days incubation{species.incubation_days};
    switch (situation) {
        case Situation::due_today:
            return today - incubation;
        case Situation::due_tomorrow:
            return today - incubation + days(1);
        case Situation::overdue:
            return today - incubation - days(3);
        case Situation::pending_creation:
            return today - incubation - days(16);
        case Situation::due_in_week:
            return today - incubation + days(7);
        case Situation::hatching:
            return today - incubation - days(2);
        case Situation::fresh_eggs:
            return today - days(3);
        case Situation::all_born:
            return today - incubation - days(5);
        case Situation::dead_in_shell:
            return today - incubation - days(9);
        case Situation::empty:
            return today - days(1);
    }
    return today;
}

std::vector<EggInput> situation_eggs(Situation situation, Day lay, const SpeciesProfile& species,
                                     DemoRun& run) {
    std::vector<EggInput> eggs;
    if (situation == Situation::empty) {
        return eggs;
    }
    const int count = egg_count(species, run);
    const days incubation{species.incubation_days};
    for (int i = 0; i < count; ++i) {
        const Day laid_on = lay + days(i * species.egg_interval_days);
        if (laid_on > run.today) {
            break;  // the rest are still to be laid
        }
        EggInput egg = laid(laid_on);
        const Day expected = laid_on + incubation;
        if (situation == Situation::all_born && expected + days(i % 2) > run.today) {
            break;  // every egg laid so far has hatched
        }
        switch (situation) {
            case Situation::pending_creation:
            case Situation::all_born:
                if (i == count - 1 && situation == Situation::pending_creation) {
                    never_hatches(egg, laid_on, "Não fecundado");
                } else {
                    hatch(egg, expected + days(i % 2), run, i == 0 ? "Retido" : "Nasceu");
                }
                break;
            case Situation::hatching:
                if (expected < run.today) {
                    hatch(egg, expected, run, "Nasceu");
                } else {
                    candle(egg, laid_on, run, 0.9);
                }
                break;
            case Situation::dead_in_shell:
                if (i == 1) {
                    egg.egg_status = "Fecundado";
                    egg.bird_status = "Morreu";  // died in the shell
                } else if (i == 2) {
                    never_hatches(egg, laid_on, "Não fecundado");
                } else if (expected <= run.today) {
                    hatch(egg, expected, run, "Nasceu");
                }
                break;
            default:
                // The first egg is the one the situation is about.
                candle(egg, laid_on, run, i == 0 ? 1.0 : 0.85);
                break;
        }
        eggs.push_back(egg);
    }
    return eggs;
}

std::vector<EggInput> finished_eggs(Day lay, const SpeciesProfile& species, DemoRun& run,
                                    double fertility, double hatch_rate) {
    std::vector<EggInput> eggs;
    const int count = egg_count(species, run);
    for (int i = 0; i < count; ++i) {
        const Day laid_on = lay + days(i * species.egg_interval_days);
        EggInput egg = laid(laid_on);
        if (run.rng.chance(0.03)) {
            never_hatches(egg, laid_on, "Vazio");
        } else if (!run.rng.chance(fertility)) {
            never_hatches(egg, laid_on, "Não fecundado");
        } else if (!run.rng.chance(hatch_rate)) {
            egg.egg_status = "Fecundado";
            egg.bird_status = "Morreu";  // died in the shell
        } else {
            const Day hatched = laid_on + days(species.incubation_days + run.rng.between(0, 1));
            const double fate = run.rng.real(0.0, 1.0);
            if (fate < 0.08) {
                lost_in_nest(egg, hatched);
            } else {
                hatch(egg, hatched, run,
                      fate < 0.80   ? "Nasceu"
                      : fate < 0.95 ? "Retido"
                                    : "Vendido");
            }
        }
        eggs.push_back(egg);
    }
    return eggs;
}

}  // namespace plumaris::demo
