/*
 * Runs the clutch service against a real database through the shared fixture, which supplies a
 * species, a pair and its two birds. A clutch is stored, then updated, closed or deleted, and the
 * tests read back rows, messages and published events. Closing is the central path: it checks
 * rings, turns hatched eggs into birds with parents, and marks the clutch closed, either
 * completely or not at all. Calls work within the current species, so tests that add another one
 * change what the service can see.
 */
#include <gtest/gtest.h>

#include <functional>

#include "clutch_fixture.h"
#include "store/event_bus.h"

namespace plumaris {
namespace {

using testing::message_of;

class ClutchService_ : public testing::ClutchServiceTest {};

TEST_F(ClutchService_, CreateCompletesTheEightSlotsAndNormalisesIncubation) {
    // Subscribed before the first create so that both the creation and the closing of each round
    // are counted.
    testing::EventRecorder events(ctx().event_bus(), {events::CLUTCH_CHANGED});
    ClutchInput in =
        input(pair_, {EggInput{.ring_number = "PT-9"}, EggInput{.sex = "M"}}, "2025-03-01");
    // These typed values cannot be used as a number of days, so each is stored as 18: 1 March plus
    // 18 days gives the 19 March expected below.
    for (const char* typed : {"0", "-3", "abc", ""}) {
        in.incubation_days = typed;
        const Clutch stored = clutches().create_clutch(in);
        EXPECT_EQ(stored.incubation_days, 18) << typed;
        ASSERT_EQ(stored.eggs.size(), 8u);
        EXPECT_EQ(stored.eggs[0].lay_date, "2025-03-01");
        EXPECT_EQ(stored.eggs[0].incubation_start, "2025-03-01");
        EXPECT_EQ(stored.eggs[0].expected_hatch_date, "2025-03-19");
        EXPECT_EQ(stored.eggs[1].lay_date, "2025-03-01");  // a sex is data too
        EXPECT_EQ(stored.eggs[7].lay_date, "");
        EXPECT_EQ(stored.collection_id, species_);
        clutches().close_clutch(*stored.id);  // so the pair may start the next one
    }
    // Four rounds, each with one event for the create and one for the close.
    EXPECT_EQ(events.names().size(), 8u);
}

TEST_F(ClutchService_, UpdateKeepsDatesAlreadyFilledAndDerivesOnlyEmptyOnes) {
    // Only the first slot holds data, so only it gets dates: laid 1 May, expected 19 May. The
    // other seven are stored with empty dates.
    const std::int64_t id = add_clutch(pair_, {EggInput{.ring_number = "PT-1"}}, "2025-05-01");
    Clutch stored = *clutches().get_clutch(id);
    ClutchInput in = input(pair_, {}, "2025-05-03");
    in.incubation_days = "21";
    // Sends the stored slots back as a form would, including the dates derived earlier. To the
    // service these now look like dates the user entered.
    for (const auto& egg : stored.eggs) {
        in.eggs.push_back(EggInput{.lay_date = egg.lay_date,
                                   .incubation_start = egg.incubation_start,
                                   .expected_hatch_date = egg.expected_hatch_date,
                                   .ring_number = egg.ring_number,
                                   .sex = egg.sex});
    }
    // A ring turns the empty second slot into one with data, so it is dated from the clutch's new
    // values.
    in.eggs[1].ring_number = "PT-2";
    const Clutch updated = clutches().update_clutch(id, in);
    EXPECT_EQ(updated.incubation_days, 21);
    // The first egg keeps its old date although the clutch now says 3 May and 21 days. The second,
    // empty until now, gets 3 May plus 21, which is 24 May.
    EXPECT_EQ(updated.eggs[0].expected_hatch_date, "2025-05-19");
    EXPECT_EQ(updated.eggs[1].lay_date, "2025-05-03");
    EXPECT_EQ(updated.eggs[1].expected_hatch_date, "2025-05-24");
}

TEST_F(ClutchService_, RefusesAMissingOrForeignPairAndAMissingSpecies) {
    // A pair id of zero and no pair at all are treated alike, as nothing selected; an id that does
    // not exist gets the other message.
    EXPECT_EQ(message_of([&] { clutches().create_clutch(input(0)); }), "Seleciona um casal.");
    EXPECT_EQ(message_of([&] { clutches().create_clutch(ClutchInput{}); }), "Seleciona um casal.");
    EXPECT_EQ(message_of([&] { clutches().create_clutch(input(9999)); }),
              "Casal inválido para esta aba.");

    // The new species becomes the current one, so the fixture's pair now belongs elsewhere and is
    // refused like an unknown id.
    add_species("Agapornis");
    EXPECT_EQ(message_of([&] { clutches().create_clutch(input(pair_)); }),
              "Casal inválido para esta aba.");
    ctx().set_current_collection(std::nullopt);
    EXPECT_EQ(message_of([&] { clutches().list_clutches(); }),
              "Nenhuma espécie ativa selecionada.");
    // Counted directly in the table, because the service cannot list anything while no species is
    // selected.
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutches"), 0);
}

TEST_F(ClutchService_, APairHasOneOpenClutchAtATime) {
    const std::int64_t first = add_clutch(pair_);
    clutches().close_clutch(first);  // a closed clutch does not count
    const std::int64_t newest = add_clutch(pair_);
    // The message names the clutch that is open, not the closed one before it, so the user knows
    // which to close.
    EXPECT_EQ(message_of([&] { add_clutch(pair_); }),
              "Este casal já tem uma postura ativa (#" + std::to_string(newest) +
                  "). Fecha ou arquiva a postura atual antes de criares outra.");
    // Saving the open clutch for its own pair must pass: the search for an open clutch has to
    // leave out the one being saved.
    EXPECT_NO_THROW(clutches().update_clutch(newest, input(pair_)));

    // Moving an open clutch to a pair with an open clutch of its own is refused too.
    const auto other_pair =
        add_pair(add_bird("Apolo", "M", "PT-M-2"), add_bird("Atena", "F", "PT-F-2"));
    const std::int64_t others = add_clutch(other_pair);
    EXPECT_EQ(message_of([&] { clutches().update_clutch(newest, input(other_pair)); }),
              "Este casal já tem uma postura ativa (#" + std::to_string(others) +
                  "). Fecha ou arquiva a postura atual antes de criares outra.");
    // The refused move must leave the stored pair untouched.
    EXPECT_EQ(clutches().get_clutch(newest)->pair_id, pair_);

    // Saving a clutch of the history without its closed mark reopens it: refused
    // beside an open one, as a new clutch would be, and allowed once it is alone.
    EXPECT_EQ(message_of([&] { clutches().update_clutch(first, input(pair_)); }),
              "Este casal já tem uma postura ativa (#" + std::to_string(newest) +
                  "). Fecha ou arquiva a postura atual antes de criares outra.");
    EXPECT_EQ(clutches().get_clutch(first)->is_closed, 1);
    // The same save with the closed mark set is accepted while the other clutch is open, since it
    // reopens nothing.
    ClutchInput kept_closed = input(pair_);
    kept_closed.is_closed = 1;
    EXPECT_NO_THROW(clutches().update_clutch(first, kept_closed));
    // With the newer clutch closed the older one may be reopened, and it then has to be closed
    // again before the pair can start another.
    clutches().close_clutch(newest);
    EXPECT_NO_THROW(clutches().update_clutch(first, input(pair_)));
    EXPECT_EQ(clutches().get_clutch(first)->is_closed, 0);
    clutches().close_clutch(first);
    EXPECT_NO_THROW(add_clutch(pair_));
}

TEST_F(ClutchService_, AnIncubationOfMoreThanAYearIsRefusedAndNothingStored) {
    ClutchInput in = input(pair_, {EggInput{.ring_number = "PT-9"}}, "2025-03-01");
    // The largest int parses without overflow, so it would be taken as a real day count if the
    // limit did not refuse it before the insert.
    in.incubation_days = "2147483647";
    EXPECT_EQ(message_of([&] { clutches().create_clutch(in); }),
              "Dias de incubação não pode ser superior a 365.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutches"), 0);
}

TEST_F(ClutchService_, ClosingNeedsARingOnEveryHatchedEgg) {
    // Egg 1 has a ring and egg 2 is "Retido", which needs none. Egg 3 hatched with an empty ring,
    // so it alone appears in the message.
    const std::int64_t id =
        add_clutch(pair_, {hatched("2025-05-19", "PT-Y1"), hatched("2025-05-19", "", "Retido"),
                           hatched("2025-05-20", "")});
    const std::string refused =
        "Não é possível fechar a postura. Existem aves com estado \"Nasceu\" e sem anilha "
        "definida nos ovos: 3.";
    EXPECT_EQ(message_of([&] { clutches().close_clutch(id); }), refused);
    // Closing through an update checks the eggs being saved, not those stored: the incoming list
    // has its ringless egg in slot 1, so the message names 1 instead of 3.
    ClutchInput closing = input(pair_, {hatched("2025-05-20", "")});
    closing.is_closed = 1;
    EXPECT_EQ(message_of([&] { clutches().update_clutch(id, closing); }),
              "Não é possível fechar a postura. Existem aves com estado \"Nasceu\" e sem anilha "
              "definida nos ovos: 1.");
    EXPECT_EQ(clutches().get_clutch(id)->is_closed, 0);
    // Just the two parents. The ringed egg 1 was ready to become a bird, but the refusal comes
    // before any is created.
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds"), 2);
}

TEST_F(ClutchService_, ClosingTurnsEligibleEggsIntoBirdsWithTheirParents) {
    // Egg 1 has only an expected date and egg 4 died, so neither becomes a bird. Eggs 2, 3 and 5
    // do, which gives the three bird events expected below.
    const std::int64_t id =
        add_clutch(pair_, {expected_on("2025-05-19"), hatched("2025-05-19", "PT-Y2", "Retido", "U"),
                           hatched(" 2025-05-20 ", " PT-Y3 ", "vendido", "F"),
                           hatched("2025-05-20", "PT-Y4", "Morreu"),
                           hatched("2025-05-21", "PT-Y5", "Nasceu")});
    // Created after the clutch is stored, so that the event of its creation is not recorded.
    testing::EventRecorder events(ctx().event_bus(),
                                  {events::BIRD_CHANGED, events::CLUTCH_CHANGED});

    const Clutch closed = clutches().close_clutch(id);
    EXPECT_EQ(closed.is_closed, 1);
    // Order matters here: the birds are announced first and the clutch once, last.
    EXPECT_EQ(events.names(),
              (std::vector<std::string>{events::BIRD_CHANGED, events::BIRD_CHANGED,
                                        events::BIRD_CHANGED, events::CLUTCH_CHANGED}));

    // Young are named after pair, clutch and egg number, so the suffix picks the bird of one egg.
    const std::string name = "Filho " + std::to_string(pair_) + "-" + std::to_string(id) + "-";
    auto young = birds().list_birds(name + "2");
    ASSERT_EQ(young.size(), 1u);
    const Bird& kept = young[0];
    EXPECT_EQ(kept.ring_number, "PT-Y2");
    EXPECT_EQ(kept.sex, "U");
    EXPECT_EQ(kept.status, "Ativa");
    EXPECT_EQ(kept.species, "Nymphicus hollandicus");
    EXPECT_EQ(kept.mutation_visual, "Lutino × Pérola");
    EXPECT_EQ(kept.birth_date, "2025-05-19");
    EXPECT_EQ(kept.origin, "Casal #" + std::to_string(pair_) + " | Postura #" + std::to_string(id));
    EXPECT_EQ(kept.notes,
              "Criado automaticamente a partir do ovo #2 da postura #" + std::to_string(id) + ".");
    auto parents = birds().get_parents(*kept.id);
    ASSERT_TRUE(parents);
    EXPECT_EQ(parents->father_bird_id, male_);
    EXPECT_EQ(parents->mother_bird_id, female_);
    EXPECT_EQ(birds().list_birds(name + "5").size(), 1u);
    EXPECT_TRUE(birds().list_birds(name + "4").empty());  // died: no record

    // A young sold in the nest is registered sold, without sale value or date.
    auto sold = birds().list_archived_birds("PT-Y3");
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0].status, "Vendida");
    EXPECT_EQ(sold[0].sex, "F");
    EXPECT_FALSE(sold[0].sale_price);
    EXPECT_EQ(count("SELECT COUNT(*) FROM revenues") + count("SELECT COUNT(*) FROM expenses"), 0);

    // A second run creates nothing, since the young of this clutch are already registered.
    EXPECT_TRUE(clutches().create_birds_from_clutch(id).empty());
}

TEST_F(ClutchService_, CreationRunReturnsNameAndRingOfEachNewBird) {
    // The third egg repeats the first ring: its young exists once the first is created.
    const std::int64_t id = add_clutch(
        pair_, {hatched("2025-05-19", "PT-Z1"), hatched("2025-05-19", "PT-Z2", "Vendido"),
                hatched("2025-05-19", "pt-z1")});
    const std::string prefix = "Filho " + std::to_string(pair_) + "-" + std::to_string(id) + "-";
    // Rings are matched without regard to case, so "pt-z1" finds the bird just created for egg 1
    // and adds no third entry. Each text returned is the name with the ring in brackets.
    EXPECT_EQ(clutches().create_birds_from_clutch(id),
              (std::vector<std::string>{prefix + "1 (PT-Z1)", prefix + "2 (PT-Z2)"}));
    EXPECT_EQ(clutches().get_clutch(id)->is_closed, 0);  // creating birds does not close
    // The young's note says where it came from, and nothing of a closing.
    EXPECT_EQ(birds().list_birds("PT-Z1").at(0).notes,
              "Criado automaticamente a partir do ovo #1 da postura #" + std::to_string(id) + ".");
}

TEST_F(ClutchService_, YoungTakeTheMutationsOfTheParentsTheyHave) {
    // Mutations are joined with "×", the male's first. A parent without one leaves no sign behind,
    // and two without give an empty text.
    struct Case {
        std::string male_mutation;
        std::string female_mutation;
        std::string young_mutation;
        std::string female_species;
        std::string young_species;  // the female's when she has one, else the male's
    };
    const Case cases[] = {
        {"Canela", "Albino", "Canela × Albino", "", "Nymphicus hollandicus"},
        {"", "Albino", "Albino", "Nymphicus hollandicus (F)", "Nymphicus hollandicus (F)"},
        {"Canela", "", "Canela", "", "Nymphicus hollandicus"},
        {"", "", "", "Nymphicus hollandicus (F)", "Nymphicus hollandicus (F)"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The running number keeps names and rings distinct between rounds, since the birds of
        // earlier rounds stay in the database.
        const std::string tag = std::to_string(++n);
        const auto male = add_bird("M" + tag, "M", "PM-" + tag, c.male_mutation);
        const auto female =
            add_bird("F" + tag, "F", "PF-" + tag, c.female_mutation, c.female_species);
        const auto id = add_clutch(add_pair(male, female), {hatched("2025-05-19", "PY-" + tag)});
        clutches().close_clutch(id);
        auto young = birds().list_birds("PY-" + tag);
        ASSERT_EQ(young.size(), 1u);
        EXPECT_EQ(young[0].mutation_visual, c.young_mutation) << tag;
        EXPECT_EQ(young[0].species, c.young_species) << tag;
    }
}

TEST_F(ClutchService_, AFailingYoungLeavesNoBirdAndAnOpenClutch) {
    // The second young's ring was taken in another species after the clutch was
    // stored: the register refuses it, naming the egg and the bird.
    const std::vector<EggInput> eggs = {hatched("2025-05-19", "PT-OK"),
                                        hatched("2025-05-19", "PT-TAKEN")};
    const std::int64_t id = add_clutch(pair_, eggs);
    add_species("Agapornis");
    // Adding the species made it current, so this bird is registered there. The next line switches
    // back, as the clutch would otherwise not be found.
    const auto other = add_bird("Outra", "F", "PT-TAKEN", "", "Agapornis roseicollis");
    ctx().set_current_collection(species_);
    const auto birds_before = count("SELECT COUNT(*) FROM birds");
    // Listens to the data events from here on; the setup above has already published its own.
    testing::EventRecorder events(ctx().event_bus(), testing::data_event_names());

    // Also changes the registration number, so that a half-applied update would show in the stored
    // clutch.
    ClutchInput closing = input(pair_, eggs);
    closing.is_closed = 1;
    closing.reg_number = "changed";
    // Three ways into the creation of birds. All must fail with the same message and leave the
    // data as it was, so they can run one after another on the same clutch.
    const std::vector<std::function<void()>> attempts = {
        [&] { clutches().close_clutch(id); },
        [&] { clutches().update_clutch(id, closing); },
        [&] { clutches().create_birds_from_clutch(id); },
    };
    for (const auto& attempt : attempts) {
        EXPECT_EQ(message_of(attempt),
                  "A anilha PT-TAKEN do ovo 2 já pertence à ave #" + std::to_string(other) +
                      " (\"Outra\"), de outra espécie. Corrige a anilha do ovo ou deixa-a em "
                      "branco.");
        // The first egg has a free ring and could become a bird by itself. An unchanged count
        // shows that it is not kept when the second fails.
        EXPECT_EQ(count("SELECT COUNT(*) FROM birds"), birds_before);
        const Clutch stored = *clutches().get_clutch(id);
        EXPECT_EQ(stored.is_closed, 0);
        EXPECT_EQ(stored.reg_number, "");
    }
    // Nothing was stored, so nothing may be announced; a listener would otherwise reload for a
    // change that never happened.
    EXPECT_TRUE(events.names().empty());
}

TEST_F(ClutchService_, DeleteRemovesTheClutchButKeepsItsBirds) {
    const std::int64_t id = add_clutch(pair_, {hatched("2025-05-19", "PT-D1")});
    clutches().close_clutch(id);
    clutches().delete_clutch(id);
    EXPECT_FALSE(clutches().get_clutch(id));
    // The egg rows go with their clutch, while the bird created on closing stands on its own.
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutch_eggs"), 0);
    EXPECT_EQ(birds().list_birds("PT-D1").size(), 1u);
}

TEST_F(ClutchService_, AClutchOfAnotherSpeciesIsNotFound) {
    const std::int64_t id = add_clutch(pair_);
    // The clutch still exists, but reads and writes are limited to the current species. It is
    // therefore reported as missing, with the same message as an id that was never used.
    add_species("Agapornis");
    EXPECT_FALSE(clutches().get_clutch(id));
    EXPECT_EQ(message_of<NotFoundError>([&] { clutches().create_birds_from_clutch(id); }),
              "Postura não encontrada.");
    EXPECT_EQ(message_of<NotFoundError>([&] { clutches().close_clutch(424242); }),
              "Postura não encontrada.");
    EXPECT_EQ(message_of<NotFoundError>([&] { clutches().update_clutch(424242, input(pair_)); }),
              "Postura não encontrada.");
}

TEST_F(ClutchService_, FiguresAskTheRegisterWhichYoungExist) {
    const std::int64_t id =
        add_clutch(pair_, {hatched("2025-05-19", "PT-F1"), hatched("2025-05-19", "PT-F2")});
    // The young of egg 2, its ring in other letters.
    BirdData young = testing::bird_data("Registada", "F", "pt-f2");
    // Registered by hand, not by the clutch service. The ring and the two parents are what tie
    // this bird to egg 2.
    young.father_bird_id = male_;
    young.mother_bird_id = female_;
    birds().create_bird(young);
    const Clutch clutch = *clutches().get_clutch(id);
    // Two eggs hatched and one young is in the register, so one is left to create. No clutch call
    // was made in between, so the figure has to come from the birds as they stand.
    EXPECT_EQ(figures().get_clutch_list_metrics(clutch).pending_creation, 1);
    const PairActivity activity = figures().get_pair_activity(pair_);
    ASSERT_FALSE(activity.timeline.empty());
    int created = 0;
    // The timeline mixes several kinds of entry; "criado" marks a young that exists as a bird, and
    // only that of egg 2 does.
    for (const auto& entry : activity.timeline) {
        created += entry.type == "criado" ? 1 : 0;
    }
    EXPECT_EQ(created, 1);
}

}  // namespace
}  // namespace plumaris
