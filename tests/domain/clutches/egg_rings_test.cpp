// A ring typed in an egg belongs to that egg's young alone: one another bird holds
// is refused wherever the clutch is written, and a bird is linked to an egg only
// when it hatched from it.
#include <gtest/gtest.h>

#include <functional>

#include "clutch_fixture.h"
#include "domain/alerts/alert_service.h"

namespace plumaris::testing {
namespace {

class EggRingsTest : public ClutchServiceTest {
  protected:
    std::string held_by(const std::string& ring, std::int64_t bird, const std::string& name,
                        int egg_no = 1, bool other_species = false) const {
        return "A anilha " + ring + " do ovo " + std::to_string(egg_no) + " já pertence à ave #" +
               std::to_string(bird) + " (\"" + name + "\")" +
               (other_species ? ", de outra espécie" : "") +
               ". Corrige a anilha do ovo ou deixa-a em branco.";
    }
};

TEST_F(EggRingsTest, ARingAnotherBirdHoldsIsRefusedNamingTheEggAndTheBird) {
    const auto adult = add_bird("Comprado", "M", "PT-2019-7");
    const auto other_male = add_bird("Outro", "M", "PT-O-1");
    BirdData half = bird_data("Meio-irmão", "F", "PT-HALF");
    half.father_bird_id = other_male;
    half.mother_bird_id = female_;
    const auto half_sibling = *birds().create_bird(half).id;
    add_species("Agapornis");
    const auto foreign = add_bird("Estrangeira", "F", "AG-1", "", "Agapornis roseicollis");
    ctx().set_current_collection(species_);

    struct Case {
        const char* what;
        std::string ring;
        std::string refusal;  // empty: accepted
    };
    const std::vector<Case> cases{
        {"a free ring", "PT-NEW-1", ""},
        {"an adult's ring", "PT-2019-7", held_by("PT-2019-7", adult, "Comprado")},
        {"the adult's ring in other letters", "pt-2019-7", held_by("pt-2019-7", adult, "Comprado")},
        {"the pair's own male", "PT-M-1", held_by("PT-M-1", male_, "Zeus")},
        {"a young of other parents", "PT-HALF", held_by("PT-HALF", half_sibling, "Meio-irmão")},
        {"a ring of another species", "AG-1", held_by("AG-1", foreign, "Estrangeira", 1, true)},
        // The register tells rings of other species apart by their letter case.
        {"another species' ring in other letters", "ag-1", ""},
    };
    for (const auto& c : cases) {
        const auto pair = new_pair(c.what);
        const std::vector<EggInput> eggs{hatched("2025-05-19", c.ring)};
        if (!c.refusal.empty()) {
            EXPECT_EQ(message_of([&] { clutches().check_egg_rings(pair, eggs); }), c.refusal)
                << c.what;
            EXPECT_EQ(message_of([&] { clutches().create_clutch(input(pair, eggs)); }), c.refusal)
                << c.what;
            EXPECT_TRUE(clutches().list_clutches("", pair).empty()) << c.what;
            // Stored open without the ring, the ring is refused on any later save.
            const auto clutch = add_clutch(pair, {hatched("2025-05-19", "")});
            EXPECT_EQ(message_of([&] { clutches().update_clutch(clutch, input(pair, eggs)); }),
                      c.refusal)
                << c.what;
            continue;
        }
        EXPECT_NO_THROW(clutches().check_egg_rings(pair, eggs)) << c.what;
        const auto clutch = add_clutch(pair, eggs);
        ASSERT_EQ(clutches().create_birds_from_clutch(clutch).size(), 1u) << c.what;
        // Its young holds the ring now: saving and closing the clutch again is no conflict.
        EXPECT_NO_THROW(clutches().update_clutch(clutch, input(pair, eggs))) << c.what;
        EXPECT_NO_THROW(clutches().close_clutch(clutch)) << c.what;
        const auto young = birds().find_ring_holder(c.ring);
        ASSERT_TRUE(young) << c.what;
        const auto birth = birds().get_birth_record(*young->id);
        ASSERT_TRUE(birth) << c.what;
        EXPECT_EQ(birth->clutch_id, clutch) << c.what;
    }
    // No bird that held a ring before was linked to any egg.
    for (const auto bird : {adult, male_, half_sibling, foreign}) {
        EXPECT_FALSE(birds().get_birth_record(bird)) << bird;
    }
}

TEST_F(EggRingsTest, AClutchStoredWithAnAdultsRingCreatesNoYoungAndLinksNothing) {
    // Stored before the rings were checked: egg 3 carries the male's own ring.
    const auto clutch = add_clutch(
        pair_, {hatched("2025-05-19", "PT-Y-1"), hatched("2025-05-19", "PT-Y-2"), EggInput{}});
    ctx().db().transaction([&](SQLite::Database& conn) {
        conn.exec(
            "UPDATE clutch_eggs SET ring_number = 'PT-M-1', hatch_date = '2025-05-19', "
            "bird_status = 'Nasceu' WHERE egg_no = 3 AND clutch_id = " +
            std::to_string(clutch));
    });
    const auto birds_before = count("SELECT COUNT(*) FROM birds");
    for (const auto& attempt :
         std::vector<std::function<void()>>{[&] { clutches().close_clutch(clutch); },
                                            [&] { clutches().create_birds_from_clutch(clutch); }}) {
        EXPECT_EQ(message_of(attempt), held_by("PT-M-1", male_, "Zeus", 3));
        EXPECT_EQ(count("SELECT COUNT(*) FROM birds"), birds_before);
        EXPECT_EQ(clutches().get_clutch(clutch)->is_closed, 0);
    }
    EXPECT_FALSE(birds().get_birth_record(male_));
    const BirdListSides sides = birds().list_bird_sides();
    for (const auto* side : {&sides.active, &sides.archived}) {
        for (const auto& entry : *side) {
            if (entry.bird.id == male_) {
                EXPECT_FALSE(entry.has_birth_record);
            }
        }
    }
}

// Whether an egg's young exists is one rule wherever it is asked: the births
// list, a clutch alone, the exports' bulk read, the pairs' activities and the
// sheet's, the reproduction overview, the dashboard and the timeline's "Ave
// criada" line. A ring held by an adult stored before the refusal existed, or by
// a bird of other parents, leaves its egg to be registered.
TEST_F(EggRingsTest, AnEggWhoseRingAnotherBirdHoldsIsStillToRegisterEverywhere) {
    const auto clutch =
        add_clutch(pair_, {hatched("2025-05-19", "PT-Y-1"), hatched("2025-05-19", "PT-Y-2"),
                           hatched("2025-05-19", "PT-Y-3"), hatched("2025-05-19", "PT-Y-4")});
    BirdData own = bird_data("Filho", "M", "PT-Y-1");
    own.father_bird_id = male_;
    own.mother_bird_id = female_;
    const auto young = *birds().create_bird(own).id;
    const auto adult = add_bird("Comprado", "M", "PT-Y-2");
    BirdData half = bird_data("Meio-irmão", "F", "pt-y-3");
    half.father_bird_id = add_bird("Outro", "M", "PT-O-1");
    half.mother_bird_id = female_;
    const auto half_sibling = *birds().create_bird(half).id;

    const Clutch stored = *clutches().get_clutch(clutch);
    const auto listed_pending = [&](const std::vector<ListedClutch>& listed) {
        for (const auto& entry : listed) {
            if (entry.clutch.id == clutch) {
                return entry.metrics.pending_creation;
            }
        }
        return -1;
    };
    const std::vector<std::pair<const char*, std::function<int()>>> readers{
        {"the births list", [&] { return listed_pending(figures().list_clutches_with_metrics()); }},
        {"the clutch alone",
         [&] { return figures().get_clutch_list_metrics(stored).pending_creation; }},
        {"the exports",
         [&] {
             return figures()
                 .get_clutch_list_metrics(std::vector<Clutch>{stored})
                 .at(0)
                 .pending_creation;
         }},
        {"the pair alone",
         [&] { return figures().get_pair_activity(pair_).pending_creation_total; }},
        {"the pair sheet",
         [&] {
             return figures()
                 .get_pair_activity(clutches().list_clutches("", pair_))
                 .pending_creation_total;
         }},
        {"the pairs list",
         [&] { return figures().get_pair_activities({pair_}).at(pair_).pending_creation_total; }},
        {"the reproduction overview",
         [&] {
             return figures().get_pair_breeding({pair_}).at(pair_).activity.pending_creation_total;
         }},
        {"the dashboard",
         [&] {
             return ctx().alert_service().get_dashboard_alerts(species_).counts.pending_creation;
         }},
    };
    for (const auto& [reader, pending] : readers) {
        EXPECT_EQ(pending(), 3) << reader;
    }
    EXPECT_EQ(PairService::describe_reproductive_state(figures().get_pair_activity(pair_), 1).label,
              "Com 3 por criar");

    std::vector<std::string> created;
    for (const auto& entry : figures().get_pair_activity(pair_).timeline) {
        if (entry.type == "criado") {
            created.push_back(entry.label);
        }
    }
    EXPECT_EQ(created,
              (std::vector<std::string>{"2025-05-19 • Ave criada no sistema • PT-Y-1 • Postura #" +
                                        std::to_string(clutch)}));
    // The birds' side says the same: only the young was born of this clutch.
    EXPECT_EQ(birds().get_birth_record(young)->clutch_id, clutch);
    EXPECT_FALSE(birds().get_birth_record(adult));
    EXPECT_FALSE(birds().get_birth_record(half_sibling));
}

}  // namespace
}  // namespace plumaris::testing
