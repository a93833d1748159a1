/*
 * Exercises the service for breeding pairs against a database seeded with three males and three
 * females, on a clock stopped at 2024-09-15. Tests build a PairInput, change a few fields and pass
 * it to create, update, terminate, reactivate or delete; then they read back pairs and birds,
 * count rows and compare the published event names. Failure tests install SQLite triggers that
 * abort one kind of write, to show that pair, cages and events stand or fall together.
 * ReactivationTest adds an ended pair whose birds have moved to two others. The last test needs no
 * database: it matches activity figures to a displayed state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "birds_fixture.h"
#include "util/clock.h"
#include "util/errors.h"

namespace plumaris::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::vector<std::string> BIRD_AND_PAIR = {events::BIRD_CHANGED, events::PAIR_CHANGED};

// The six birds are created unpaired, so each test makes just the pairs it needs. The clock member
// comes first so that time is already stopped when the constructor body adds the birds.
class PairServiceTest : public BirdsTest {
  protected:
    PairServiceTest() : today_(2024, 9, 15) {
        m1_ = add_bird("M1", "M");
        m2_ = add_bird("M2", "M");
        m3_ = add_bird("M3", "M");
        f1_ = add_bird("F1", "F");
        f2_ = add_bird("F2", "F");
        f3_ = add_bird("F3", "F");
    }

    // Reads events_, which stays null until record() has run, so a test must call record() first.
    std::vector<std::string> recorded() const { return events_->names(); }
    // Starts a fresh recording. Called after the setup writes, it keeps their events out of the
    // expected list; a second call replaces the recorder and the names it held.
    void record() { events_ = std::make_unique<EventRecorder>(ctx().event_bus(), BIRD_AND_PAIR); }

    clock::FrozenClock today_;
    std::int64_t m1_, m2_, m3_, f1_, f2_, f3_;
    std::unique_ptr<EventRecorder> events_;
};

TEST_F(PairServiceTest, ValidationRunsInOrderAndTheFirstFailureWins) {
    // This active pair makes m1_ and f1_ taken, which the cases on second active pairs and on
    // already paired birds rely on.
    add_pair(m1_, f1_, "2024-01-01");
    // An ended pair leaves its birds free but still reserves its start date for that couple, so
    // the case with "2023-1-1" meets it as a duplicate.
    PairInput history = pair_input(m2_, f2_, "2023-01-01");
    history.is_active = 0;
    history.end_date = "2023-06-01";
    pairs().create_pair(history);
    const auto other_species_male = [&] {
        add_species("Outra");
        const auto id = add_bird("Estrangeiro", "M");
        // Go back to the fixture's species, since the male just added belongs to the other one and
        // must be seen as foreign in its case.
        ctx().set_current_collection(species_);
        return id;
    }();

    struct Case {
        const char* what;
        PairInput input;
        const char* message;
        // True runs the case with no current species. For the two date errors this shows that
        // dates are checked before the species.
        bool without_species = false;
    };
    // Takes the input by value, so each edit works on its own copy and the table can be written as
    // expressions.
    auto with = [](PairInput input, const std::function<void(PairInput&)>& edit) {
        edit(input);
        return input;
    };
    // Several cases carry a second error so that the order of the checks shows. An unreadable
    // start "x" goes unreported while a bird is missing or both are the same; swapped sexes (f3_,
    // m3_) go unreported while no species is chosen. For m1_ with f1_ the start 2024-02-01 differs
    // from the stored 2024-01-01, so the duplicate-date check passes and the active-pair check
    // answers.
    const Case cases[] = {
        {"no male", with(pair_input(0, f3_), [](PairInput& i) { i.start_date = "x"; }),
         "Seleciona macho e fêmea."},
        {"missing female", with(pair_input(m3_, 0), [](PairInput& i) { i.female_bird_id.reset(); }),
         "Seleciona macho e fêmea."},
        {"same bird", with(pair_input(m3_, m3_), [](PairInput& i) { i.start_date = "x"; }),
         "O macho e a fêmea não podem ser a mesma ave."},
        {"bad date", pair_input(m3_, f3_, "2024-13-01"), "Data inválida. Usa o formato AAAA-MM-DD.",
         true},
        {"end before start",
         with(pair_input(m3_, f3_, "2024-05-10"), [](PairInput& i) { i.end_date = "2024-05-09"; }),
         "data de fim não pode ser anterior a data de início.", true},
        {"no species", pair_input(f3_, m3_), "Nenhuma espécie ativa selecionada.", true},
        {"female as male", pair_input(f3_, f2_),
         "A ave escolhida como macho não é válida para esta aba."},
        {"male of another species", pair_input(other_species_male, f3_),
         "A ave escolhida como macho não é válida para esta aba."},
        {"missing female bird", pair_input(m3_, 9999),
         "A ave escolhida como fêmea não é válida para esta aba."},
        {"same start as a history pair", pair_input(m2_, f2_, "2023-1-1"),
         "Já existe um casal com esse macho, essa fêmea e essa data de início."},
        {"second active pair of the same birds", pair_input(m1_, f1_, "2024-02-01"),
         "Já existe um casal ativo com esse macho e essa fêmea."},
        {"male already paired", pair_input(m1_, f3_), "Esse macho já está num casal ativo."},
        {"female already paired", pair_input(m3_, f1_), "Essa fêmea já está num casal ativo."},
        {"history without end date",
         with(pair_input(m3_, f3_), [](PairInput& i) { i.is_active = 0; }),
         "Se o casal for guardado como histórico, indica a data de fim."},
    };
    const auto before = count("SELECT COUNT(*) FROM pairs");
    for (const auto& c : cases) {
        // Set on every round, because a case without species would otherwise leave the next one
        // without it too.
        ctx().set_current_collection(c.without_species ? std::nullopt
                                                       : std::optional<std::int64_t>(species_));
        EXPECT_EQ(message_of([&] { pairs().create_pair(c.input); }), c.message) << c.what;
    }
    // A refused input must leave no row behind, whichever check stopped it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs"), before);

    // A history pair may hold birds that are in an active pair.
    PairInput past = pair_input(m1_, f3_, "2022-01-01");
    past.is_active = 0;
    past.end_date = "2022-12-31";
    EXPECT_EQ(pairs().create_pair(past).is_active, 0);
}

TEST_F(PairServiceTest, CreateCopiesTheCageToBothBirds) {
    // Give m1_ a cage first, so the test shows an existing number being replaced and not just a
    // blank one filled.
    birds().update_bird(m1_, [] {
        BirdData d = bird_data("M1", "M");
        d.cage_no = "OLD";
        return d;
    }());
    record();
    // The date is padded to 2024-03-01 and the cage trimmed to G7 before they reach the pair and
    // the birds.
    auto created = pairs().create_pair(pair_input(m1_, f1_, "2024-3-1", " G7 "));
    EXPECT_EQ(created.start_date, "2024-03-01");
    EXPECT_EQ(created.male_name, "M1");
    EXPECT_EQ(bird(m1_).cage_no, "G7");
    EXPECT_EQ(bird(f1_).cage_no, "G7");
    // Two birds change, yet there is one bird event, and it comes before the pair event.
    EXPECT_THAT(recorded(), ElementsAre(events::BIRD_CHANGED, events::PAIR_CHANGED));

    // A blank cage is accepted and is what the bird then shows.
    pairs().create_pair(pair_input(m2_, f2_, "", ""));
    EXPECT_EQ(bird(m2_).cage_no, "");
}

TEST_F(PairServiceTest, EditWithTheSameBirdsRewritesThePairAndItsCages) {
    const auto id = add_pair(m1_, f1_, "2024-01-01", "A1");
    record();
    PairInput edit = pair_input(m1_, f1_, "2024-01-02", "B2");
    edit.notes = "  calmo ";
    auto updated = pairs().update_pair(id, edit);
    // The same birds mean the row is edited in place, so the id must not change.
    EXPECT_EQ(updated.id, id);
    EXPECT_EQ(updated.notes, "calmo");
    EXPECT_EQ(bird(f1_).cage_no, "B2");
    EXPECT_THAT(recorded(), ElementsAre(events::BIRD_CHANGED, events::PAIR_CHANGED));

    // Asking for the history state with an end date ends it in place.
    edit.is_active = 0;
    edit.end_date = "2024-05-05";
    EXPECT_EQ(pairs().update_pair(id, edit).is_active, 0);
    // Still one row: ending a pair through an edit creates no successor.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs"), 1);
}

TEST_F(PairServiceTest, ExchangingABirdEndsThePairAndStartsItsSuccessor) {
    const auto old_id = add_pair(m1_, f1_, "2024-01-01", "A1");
    // The clutch is there to show which of the two pairs keeps it after the exchange.
    add_clutch(old_id);
    record();
    // With the start left blank the successor begins on the frozen day, and with no end date given
    // the old pair ends on that same day.
    PairInput edit = pair_input(m1_, f2_, "", " N5 ");
    auto successor = pairs().update_pair(old_id, edit);

    EXPECT_NE(successor.id, old_id);
    EXPECT_EQ(successor.female_bird_id, f2_);
    EXPECT_EQ(successor.start_date, "2024-09-15");
    EXPECT_EQ(successor.end_date, "");
    EXPECT_EQ(successor.is_active, 1);
    EXPECT_EQ(successor.cage_no, "N5");
    const Pair old = pair(old_id);
    EXPECT_EQ(old.is_active, 0);
    EXPECT_EQ(old.end_date, "2024-09-15");
    // f1_ belongs to no active pair now, so it loses cage A1, while m1_ moves on to N5 with its
    // new partner.
    EXPECT_EQ(bird(f1_).cage_no, "");
    EXPECT_EQ(bird(m1_).cage_no, "N5");
    EXPECT_EQ(bird(f2_).cage_no, "N5");
    // Clutches stay with the pair that produced them and do not follow the bird into the
    // successor.
    EXPECT_EQ(count("SELECT COUNT(*) FROM clutches WHERE pair_id = " + std::to_string(old_id)), 1);
    // The exchange has two halves, ending one pair and creating another, and each announces its
    // birds and then its pair.
    EXPECT_THAT(recorded(), ElementsAre(events::BIRD_CHANGED, events::PAIR_CHANGED,
                                        events::BIRD_CHANGED, events::PAIR_CHANGED));

    // In an exchange the end date goes to the pair being left, here the first successor, and
    // 2024-10-1 is padded like a start date.
    edit.end_date = "2024-10-1";
    edit.female_bird_id = f3_;
    pairs().update_pair(*successor.id, edit);
    EXPECT_EQ(pair(*successor.id).end_date, "2024-10-01");
}

// The pair form hands an exchange the old pair's own start date: the successor
// starts today unless the breeder typed another, so the two never overlap, and
// each bird's current partner is the one of its active pair.
TEST_F(PairServiceTest, AnExchangeFromTheFormStartsTodayAndMovesTheCurrentPartner) {
    const auto old_id = add_pair(m1_, f1_, "2024-01-01", "A1");
    PairInput edit = pair_input(m1_, f2_, "2024-01-01", "A1");  // as the form fills it
    const auto successor = pairs().update_pair(old_id, edit);
    // The start in the input equals the old pair's own, so it counts as untouched and today
    // replaces it.
    EXPECT_EQ(successor.start_date, "2024-09-15");
    EXPECT_EQ(pair(old_id).end_date, "2024-09-15");
    EXPECT_EQ(birds().get_current_partner(m1_)->partner_id, f2_);
    EXPECT_EQ(birds().get_current_partner(f2_)->partner_id, m1_);
    // f1_ has no active pair left, so there is no partner to return.
    EXPECT_FALSE(birds().get_current_partner(f1_));

    // A start the breeder typed is kept.
    edit = pair_input(m1_, f3_, "2024-09-20", "A1");
    // 2024-09-20 differs from the start of the pair being replaced, 2024-09-15, which is what
    // marks it as typed.
    EXPECT_EQ(pairs().update_pair(*successor.id, edit).start_date, "2024-09-20");
}

// An end date ends a pair: stored active beside one, the pair would be both.
TEST_F(PairServiceTest, AnEndDateWithActiveTickedIsRefusedUnlessItEndsTheOldPairOfAnExchange) {
    const std::string refusal =
        "Um casal com data de fim não pode ficar ativo. Desmarca \"Ativo\" para o passar ao "
        "histórico, ou apaga a data de fim.";
    PairInput ended_active = pair_input(m1_, f1_, "2024-01-01");
    ended_active.end_date = "2024-05-01";
    EXPECT_EQ(message_of([&] { pairs().create_pair(ended_active); }), refusal);
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs"), 0);

    const auto id = add_pair(m1_, f1_, "2024-01-01", "A1");
    // The same birds make this an edit and not an exchange, so the end date would belong to the
    // pair itself and the refusal applies.
    EXPECT_EQ(message_of([&] { pairs().update_pair(id, ended_active); }), refusal);
    EXPECT_EQ(pair(id).end_date, "");
    EXPECT_EQ(pair(id).is_active, 1);

    // Only the flag changes; with it cleared the same input ends the pair.
    ended_active.is_active = 0;
    EXPECT_EQ(pairs().update_pair(id, ended_active).is_active, 0);

    // In an exchange the end date is the old pair's; the new one starts active.
    const auto other = add_pair(m2_, f2_, "2024-01-01", "B1");
    PairInput exchange = pair_input(m2_, f3_, "", "B1");
    exchange.end_date = "2024-09-01";
    const auto successor = pairs().update_pair(other, exchange);
    EXPECT_EQ(successor.is_active, 1);
    EXPECT_EQ(successor.end_date, "");
    EXPECT_EQ(pair(other).end_date, "2024-09-01");
}

// A successor that a new pair would not be allowed to be is refused before
// anything is written: the old pair stays active with its cages.
TEST_F(PairServiceTest, ARefusedSuccessorChangesNothing) {
    // This ended pair starts on the frozen day. A blank start for m1_ and f2_ resolves to
    // 2024-09-15 too, so the first case collides with it although no date is typed.
    PairInput past = pair_input(m1_, f2_, "2024-09-15");
    past.is_active = 0;
    past.end_date = "2024-09-15";
    pairs().create_pair(past);
    // Keeps f3_ taken by another active pair for the second case.
    add_pair(m3_, f3_);

    struct Case {
        const char* what;
        PairInput input;
        const char* message;
    };
    // A history pair may hold taken birds, but a successor starts active whatever the flag says,
    // so this one is still checked against the active pair of f3_.
    PairInput as_history = pair_input(m1_, f3_);
    as_history.is_active = 0;
    as_history.end_date = "2024-09-01";
    const Case cases[] = {
        {"same birds and start as a pair of the history, the start coming from today",
         pair_input(m1_, f2_, ""),
         "Já existe um casal com esse macho, essa fêmea e essa data de início."},
        {"new female in another active pair, asked as history", as_history,
         "Essa fêmea já está num casal ativo."},
    };
    for (const auto& c : cases) {
        // A fresh old pair each round, made before record() so that its own events are not
        // counted.
        const auto old_id = add_pair(m1_, f1_, "2024-01-01", "A1");
        record();
        EXPECT_EQ(message_of([&] { pairs().update_pair(old_id, c.input); }), c.message) << c.what;
        EXPECT_EQ(pair(old_id).is_active, 1) << c.what;
        EXPECT_EQ(pair(old_id).end_date, "") << c.what;
        EXPECT_EQ(bird(m1_).cage_no, "A1") << c.what;
        EXPECT_EQ(bird(f1_).cage_no, "A1") << c.what;
        EXPECT_THAT(recorded(), IsEmpty()) << c.what;
        // Removed directly so that m1_ and f1_ are free, and their start date unused, when the
        // next round adds the same pair.
        exec("DELETE FROM pairs WHERE id = " + std::to_string(old_id));
    }
}

TEST_F(PairServiceTest, AnExchangeFailingWhileWritingLeavesTheOldPair) {
    const auto old_id = add_pair(m1_, f1_, "2024-01-01", "A1");
    // Refuses new pair rows but lets updates through, so the old pair can be ended and that must
    // not last when the successor's insert fails.
    exec(
        "CREATE TRIGGER refuse_pair BEFORE INSERT ON pairs "
        "BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
    record();
    EXPECT_EQ(message_of([&] { pairs().update_pair(old_id, pair_input(m1_, f2_)); }),
              "Não foi possível gravar o casal.");
    EXPECT_EQ(pair(old_id).is_active, 1);
    EXPECT_EQ(bird(f1_).cage_no, "A1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs"), 1);
    // Nothing may be announced for writes that did not last.
    EXPECT_THAT(recorded(), IsEmpty());
}

// A pair and the cage numbers it gives its birds are written together.
TEST_F(PairServiceTest, APairIsNotStoredOrEndedWhenItsCagesCannotBeWritten) {
    const auto id = add_pair(m1_, f1_, "2024-01-01", "A1");
    // Fires only for updates that set cage_no, so the pair's own row can be written and the
    // failure comes from the birds.
    exec(
        "CREATE TRIGGER refuse_cage BEFORE UPDATE OF cage_no ON birds "
        "BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
    record();
    EXPECT_THROW(pairs().create_pair(pair_input(m2_, f2_, "", "B1")), IntegrityError);
    // The one row is the pair added before the trigger; the new pair went with its failed cage
    // write.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs"), 1);
    EXPECT_THROW(pairs().terminate_pair(id, "", "M", "F"), IntegrityError);
    EXPECT_EQ(pair(id).is_active, 1);
    EXPECT_THAT(recorded(), IsEmpty());
}

TEST_F(PairServiceTest, TheBirdsOfAHistoryPairCannotBeExchanged) {
    PairInput past = pair_input(m1_, f1_);
    past.is_active = 0;
    past.end_date = "2024-02-01";
    const auto id = *pairs().create_pair(past).id;
    // Differs from the stored pair in the female alone, so the refusal is about the exchange.
    PairInput edit = past;
    edit.female_bird_id = f2_;
    EXPECT_EQ(message_of([&] { pairs().update_pair(id, edit); }),
              "Este casal já está no histórico. Para trocar macho ou fêmea, cria um novo casal.");
    // An unknown id has its own error type, so a caller can tell it from invalid input.
    EXPECT_EQ(message_of<NotFoundError>([&] { pairs().update_pair(999, edit); }),
              "Casal não encontrado.");
}

TEST_F(PairServiceTest, TerminateGivesEachBirdItsNewCage) {
    const auto id = add_pair(m1_, f1_, "2024-01-01", "A1");
    record();
    // A blank end date means today. The male's cage is trimmed, and the blank female cage clears
    // A1, since the bird leaves the shared one.
    auto ended = pairs().terminate_pair(id, "", " M-CAGE ", "");
    EXPECT_EQ(ended.is_active, 0);
    EXPECT_EQ(ended.end_date, "2024-09-15");
    EXPECT_EQ(bird(m1_).cage_no, "M-CAGE");
    EXPECT_EQ(bird(f1_).cage_no, "");
    EXPECT_THAT(recorded(), ElementsAre(events::BIRD_CHANGED, events::PAIR_CHANGED));
    // Ending a pair that has already ended is allowed and rewrites its end date, here from
    // 2024-09-15 to 2024-09-20.
    EXPECT_EQ(pairs().terminate_pair(id, "2024-09-20").end_date, "2024-09-20");
    EXPECT_EQ(message_of<NotFoundError>([&] { pairs().terminate_pair(999); }),
              "Casal não encontrado.");
}

TEST_F(PairServiceTest, DeleteIsRefusedWhileClutchesExist) {
    const auto id = add_pair(m1_, f1_);
    add_clutch(id);
    record();
    EXPECT_EQ(message_of<IntegrityError>([&] { pairs().delete_pair(id); }),
              "Não é possível remover este casal: ainda tem posturas registadas. Remove primeiro "
              "as posturas deste casal, ou termina o casal para o passar ao histórico.");
    EXPECT_THAT(recorded(), IsEmpty());
    EXPECT_TRUE(pairs().get_pair(id));
    // Removes the clutch straight from the table, leaving delete_pair as the sole source of
    // events.
    exec("DELETE FROM clutches");
    pairs().delete_pair(id);
    EXPECT_FALSE(pairs().get_pair(id));
    // A deletion announces the pair alone, with no bird event, unlike creating or ending one.
    EXPECT_THAT(recorded(), ElementsAre(events::PAIR_CHANGED));
}

// Leaves the pair old_ ended while both its birds sit in newer active pairs, m1_ with f2_ and f1_
// with m2_, so that bringing old_ back meets one conflict per bird.
class ReactivationTest : public PairServiceTest {
  protected:
    ReactivationTest() {
        old_ = add_pair(m1_, f1_, "2023-01-01", "OLD");
        // old_ has to end first: creating the next two pairs would be refused while m1_ and f1_
        // were still in it.
        pairs().terminate_pair(old_, "2023-12-31", "C-M1", "C-F1");
        male_conflict_ = add_pair(m1_, f2_, "2024-01-01", "X");
        female_conflict_ = add_pair(m2_, f1_, "2024-02-01", "Y");
    }
    std::int64_t old_ = 0, male_conflict_ = 0, female_conflict_ = 0;
};

TEST_F(ReactivationTest, ConflictsAreNamedAndRefusedUnlessToBeEnded) {
    EXPECT_THAT(pairs().get_active_conflicts_for_pair(old_).size(), 2u);
    // Without the second argument the conflicts are left alone; the refusal lists their ids, the
    // male's pair before the female's.
    EXPECT_EQ(message_of([&] { pairs().reactivate_pair(old_); }),
              "Uma ou ambas as aves já estão noutro casal ativo (#" +
                  std::to_string(male_conflict_) + ", #" + std::to_string(female_conflict_) + ").");
    EXPECT_EQ(pair(old_).is_active, 0);
}

TEST_F(ReactivationTest, EndingTheConflictsAndReactivatingGoTogether) {
    record();
    // Passing true ends both conflicting pairs in the same call, dated with the frozen day.
    auto back = pairs().reactivate_pair(old_, true);
    EXPECT_EQ(back.is_active, 1);
    // An active pair has no end date, so the earlier 2023-12-31 must be cleared.
    EXPECT_EQ(back.end_date, "");
    EXPECT_EQ(pair(male_conflict_).is_active, 0);
    EXPECT_EQ(pair(male_conflict_).end_date, "2024-09-15");
    EXPECT_EQ(pair(female_conflict_).is_active, 0);
    // The reactivated pair's birds are in its cage; the conflicts' other birds in none.
    EXPECT_EQ(bird(m1_).cage_no, "OLD");
    // OLD is the pair's own cage number, kept when its birds were sent to C-M1 and C-F1 on ending.
    EXPECT_EQ(bird(f1_).cage_no, "OLD");
    EXPECT_EQ(bird(f2_).cage_no, "");
    EXPECT_EQ(bird(m2_).cage_no, "");
    // Three rounds of bird then pair: one for each conflict ended and one for old_.
    EXPECT_THAT(recorded(),
                ElementsAre(events::BIRD_CHANGED, events::PAIR_CHANGED, events::BIRD_CHANGED,
                            events::PAIR_CHANGED, events::BIRD_CHANGED, events::PAIR_CHANGED));
    EXPECT_EQ(pairs().get_active_pair_by_bird(m1_)->id, old_);
    EXPECT_FALSE(pairs().get_active_pair_by_bird(m2_));
}

TEST_F(ReactivationTest, ABirdThatLeftTheStockKeepsItsPairsEnded) {
    BirdData dead = bird_data("F1", "F");
    dead.status = "Falecida";
    birds().update_bird(f1_, dead);
    record();
    // Named before any question about conflicts: ending them would not help.
    EXPECT_EQ(message_of([&] { pairs().reactivate_pair(old_, true); }),
              "Não é possível reativar o casal: a ave \"F1\" já não está no plantel ativo "
              "(Falecida).");
    EXPECT_EQ(pair(old_).is_active, 0);
    EXPECT_EQ(pair(male_conflict_).is_active, 1);
    EXPECT_THAT(recorded(), IsEmpty());

    // Nor through the pair form, once no other pair stands in the way.
    pairs().terminate_pair(male_conflict_);
    pairs().terminate_pair(female_conflict_);
    // Birds and start equal the stored ones, so this is an edit of old_ and not an exchange; with
    // the conflicts gone, the bird's state is the remaining reason to refuse.
    PairInput edit = pair_input(m1_, f1_, "2023-01-01");
    edit.is_active = 1;
    EXPECT_EQ(message_of([&] { pairs().update_pair(old_, edit); }),
              "Não é possível reativar o casal: a ave \"F1\" já não está no plantel ativo "
              "(Falecida).");
    EXPECT_EQ(pair(old_).is_active, 0);
}

TEST_F(ReactivationTest, AFailedReactivationEndsNoConflict) {
    // Aborts just the update that would make old_ active, so the updates that end the two
    // conflicts can pass and must not outlive the failure.
    exec(
        "CREATE TRIGGER refuse_reactivation BEFORE UPDATE ON pairs "
        "WHEN NEW.id = " +
        std::to_string(old_) +
        " AND NEW.is_active = 1 BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
    record();
    EXPECT_THROW(pairs().reactivate_pair(old_, true), IntegrityError);
    EXPECT_EQ(pair(male_conflict_).is_active, 1);
    EXPECT_EQ(pair(female_conflict_).is_active, 1);
    // X is the cage of the newer pair of m1_: no cage change may survive either.
    EXPECT_EQ(bird(m1_).cage_no, "X");
    EXPECT_THAT(recorded(), IsEmpty());
}

// Each case starts from an empty PairActivity and sets just the figures its row needs. Where
// several rows could match, the earlier one wins: 2 young to create beat a known birth date, and
// an ended pair is history even with 3 to create.
TEST(ReproductiveState, FirstMatchingRowOfTheTable) {
    struct Case {
        const char* what;
        std::function<void(PairActivity&)> edit;
        // No value counts as ended, like 0.
        std::optional<int> is_active;
        ReproductiveState expected;
    };
    // Fills the active_ figures with explicit zeros and blanks. Left unset, the overall figures
    // stand in for them, as the births case shows; once set, even a blank one takes precedence.
    auto open_clutch = [](PairActivity& a) {
        a.clutches_total = 1;
        a.active_eggs_total = 0;
        a.active_born_total = 0;
        a.active_creatable_total = 0;
        a.active_pending_creation_total = 0;
        a.active_next_hatch_date = "";
        a.active_last_birth_date = "";
    };
    const Case cases[] = {
        {"history",
         [](PairActivity& a) { a.pending_creation_total = 3; },
         0,
         {"Histórico / fechado", "Casal terminado e movido para histórico.", "red"}},
        {"absent state",
         [](PairActivity&) {},
         std::nullopt,
         {"Histórico / fechado", "Casal terminado e movido para histórico.", "red"}},
        {"young to create",
         [](PairActivity& a) {
             a.active_pending_creation_total = 2, a.last_birth_date = "2024-01-01";
         },
         1,
         {"Com 2 por criar", "Existem 2 filho(s) por criar/registar neste casal.", "warning"}},
        {"young already registered",
         [](PairActivity& a) {
             // Both young are registered, so none is left to create and the row for births
             // applies.
             a.creatable_total = 2, a.active_creatable_total = 2;
             a.active_pending_creation_total = 0, a.last_birth_date = "2024-01-01";
         },
         1,
         {"Com nascimentos", "Último nascimento registado em 2024-01-01.", "success"}},
        {"births",
         [](PairActivity& a) { a.last_birth_date = "2024-04-02"; },
         1,
         {"Com nascimentos", "Último nascimento registado em 2024-04-02.", "success"}},
        {"closed clutch's birth is not current",
         [&](PairActivity& a) {
             // The overall dates would match the rows for births or hatching. The blank active_
             // dates hide them, and with clutches_total back at 0 the pair reads as having no
             // clutches.
             open_clutch(a);
             a.last_birth_date = "2024-04-02";
             a.next_hatch_date = "2024-05-01";
             a.clutches_total = 0;
         },
         1,
         {"Sem posturas", "Casal ativo sem qualquer postura registada ainda.", "neutral"}},
        {"hatch expected",
         [](PairActivity& a) { a.next_hatch_date = "2024-10-01"; },
         1,
         {"À espera de eclosão", "Existe eclosão prevista para 2024-10-01.", "warning"}},
        {"clutch under way",
         [](PairActivity& a) { a.open_clutches = 1, a.clutches_total = 1; },
         1,
         {"Postura em curso", "Há 1 postura(s) em curso neste casal.", "warning"}},
        {"no clutches",
         [](PairActivity&) {},
         1,
         {"Sem posturas", "Casal ativo sem qualquer postura registada ainda.", "neutral"}},
        {"eggs without births",
         [](PairActivity& a) { a.clutches_total = 1, a.eggs_total = 4; },
         1,
         {"Sem nascimentos", "Existem ovos registados, mas ainda não há nascimentos.", "danger"}},
        {"last clutch",
         [](PairActivity& a) {
             // With 2 of 4 eggs born, the row for eggs without births is ruled out, leaving the
             // last clutch date to be shown.
             a.clutches_total = 1, a.eggs_total = 4, a.born_total = 2;
             a.last_clutch_date = "2024-03-03";
         },
         1,
         {"Ativo sem postura", "Última postura registada em 2024-03-03.", "neutral"}},
        {"otherwise",
         [](PairActivity& a) { a.clutches_total = 1; },
         1,
         {"Ativo sem postura", "Casal ativo, mas sem postura em curso neste momento.", "neutral"}},
    };
    for (const auto& c : cases) {
        PairActivity activity;
        c.edit(activity);
        EXPECT_EQ(PairService::describe_reproductive_state(activity, c.is_active), c.expected)
            << c.what;
    }
}

}  // namespace
}  // namespace plumaris::testing
