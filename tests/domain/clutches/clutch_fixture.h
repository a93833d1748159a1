/*
 * Gives clutch tests a ready aviary on a frozen day: a species with one pair, and helpers that add
 * further birds, pairs and clutches. The helpers go through the real services, so their records
 * pass the same rules as in production, and they return the new ids for use in the next call. A
 * bird must exist before its pair and a pair before its clutch.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/birds/bird_service.h"
#include "domain/clutches/breeding_figures.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "store/database.h"
#include "support/message_of.h"
#include "support/records.h"
#include "support/test_support.h"
#include "util/clock.h"
#include "util/errors.h"

namespace plumaris::testing {

// A production context on a frozen day with one species, a male and a female
// with their mutations, and their pair.
class ClutchServiceTest : public ContextTest {
  protected:
    static constexpr const char* TODAY = "2025-06-10";

    // The clock member is set up before this body runs, so these records are made on the frozen
    // day. The birds come before the pair, which needs both ids.
    ClutchServiceTest() {
        species_ = add_species("Caturras");
        male_ = add_bird("Zeus", "M", "PT-M-1", "Lutino");
        female_ = add_bird("Hera", "F", "PT-F-1", "Pérola");
        pair_ = add_pair(male_, female_);
    }

    BirdService& birds() { return ctx().bird_service(); }
    PairService& pairs() { return ctx().pair_service(); }
    ClutchService& clutches() { return ctx().clutch_service(); }
    BreedingFigures& figures() { return ctx().breeding_figures(); }

    std::int64_t add_bird(const std::string& name, const std::string& sex, const std::string& ring,
                          const std::string& mutation = "",
                          const std::string& species = "Nymphicus hollandicus") {
        BirdData data = bird_data(name, sex, ring);
        data.mutation_visual = mutation;
        data.species = species;
        // The id is read without a check, so a bird that was stored without one is an error in the
        // test itself; the other helpers do the same.
        return *birds().create_bird(data).id;
    }

    std::int64_t add_pair(std::int64_t male, std::int64_t female,
                          const std::string& start = "2025-01-01") {
        return *pairs().create_pair(pair_input(male, female, start)).id;
    }

    // A new pair of two new birds named after the tag ("M tag" × "F tag").
    std::int64_t new_pair(const std::string& tag, const std::string& start = "2025-01-01") {
        // The rings are built from the tag as well, so pairs with different tags get birds with
        // different rings.
        const auto male = add_bird("M " + tag, "M", "RM-" + tag);
        const auto female = add_bird("F " + tag, "F", "RF-" + tag);
        return add_pair(male, female, start);
    }

    static EggInput hatched(const std::string& hatch_date, const std::string& ring,
                            const std::string& bird_status = "Nasceu",
                            const std::string& sex = "M") {
        return EggInput{.lay_date = "2025-05-01",
                        .hatch_date = hatch_date,
                        .ring_number = ring,
                        .sex = sex,
                        .egg_status = "Fecundado",
                        .bird_status = bird_status};
    }

    // The given date takes the place of the one that 18 days from the lay date would give,
    // 2025-05-19.
    static EggInput expected_on(const std::string& date) {
        return EggInput{.lay_date = "2025-05-01", .expected_hatch_date = date};
    }

    static ClutchInput input(std::int64_t pair_id, std::vector<EggInput> eggs = {},
                             const std::string& lay_date = "2025-05-01") {
        ClutchInput in;
        in.pair_id = pair_id;
        in.lay_date = lay_date;
        // The incubation time is given as text, like the dates.
        in.incubation_days = "18";
        in.eggs = std::move(eggs);
        return in;
    }

    std::int64_t add_clutch(std::int64_t pair_id, std::vector<EggInput> eggs = {},
                            const std::string& lay_date = "2025-05-01") {
        return *clutches().create_clutch(input(pair_id, std::move(eggs), lay_date)).id;
    }

    // Reads the database file itself, past the services, so it sees what was really stored.
    std::int64_t count(const std::string& sql) { return query_int(paths_.DB_PATH, sql); }

    clock::FrozenClock frozen_{2025, 6, 10};
    std::int64_t species_ = 0;
    std::int64_t male_ = 0;
    std::int64_t female_ = 0;
    std::int64_t pair_ = 0;
};

}  // namespace plumaris::testing
