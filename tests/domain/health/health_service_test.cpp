/*
 * Drives the health service through its public calls and compares the records, sets and Portuguese
 * texts that come back. The fixture puts four birds in two cages of one species, and the tests add
 * treatments and quarantines through its helpers, then read them back as doses of the day,
 * quarantines near their end and alert counts. Expected values depend on the fixture's cages, sale
 * status and frozen date, so changing one of these shifts the counts in several tests. Event
 * recorders check that a stored change is announced and a refused one is not.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "domain/birds/bird_service.h"
#include "domain/health/health_service.h"
#include "domain/health/health_texts.h"
#include "support/message_of.h"
#include "support/test_support.h"
#include "util/clock.h"

// The health book of a species over a real register, on a frozen 12 March 2025.
namespace plumaris {
namespace {

using testing::message_of;

class HealthServiceTest : public testing::ContextTest {
  protected:
    // The species comes first because the birds are registered under the current one. G1 holds two
    // birds under treatment and G2 one, so the three targets give different counts: 1 for a bird,
    // 2 for cage G1, 3 for the species. The sold bird also sits in G1 and would make these 3 and 4
    // if it were counted.
    HealthServiceTest() {
        add_species("Canários");
        a_ = bird("PT-A", "G1");
        b_ = bird("PT-B", "G1");
        c_ = bird("PT-C", "G2");
        bird("PT-D", "G1", "Vendida");  // sold: no longer treated
    }

    // Returns the id the register gave the new bird. A sold bird is given a price and a date along
    // with its status, while the others leave both empty.
    std::int64_t bird(const std::string& ring, const std::string& cage,
                      const std::string& status = "Ativa") {
        BirdData data;
        data.ring_number = ring;
        data.cage_no = cage;
        data.status = status;
        if (status == "Vendida") {
            data.sale_price = "20";
            data.sale_date = "2025-03-01";
        }
        return *ctx().bird_service().create_bird(data).id;
    }
    // Days and interval go in as text, as the input record holds them, and the service turns them
    // into numbers. The values are passed by position, so a change in the field order of the input
    // must be followed here.
    Treatment treat(const std::string& product, const std::string& start, const std::string& days,
                    const std::string& interval, const std::string& target,
                    std::optional<std::int64_t> bird_id = std::nullopt,
                    const std::string& cage = "") {
        return health().add_treatment(
            {product, "0,2 ml", "oral", start, days, interval, target, bird_id, cage, ""});
    }
    Quarantine keep_apart(std::int64_t bird_id, const std::string& from, const std::string& to) {
        return health().add_quarantine({bird_id, from, to, "compra", ""});
    }
    HealthService& health() { return ctx().health_service(); }

    // As a member it is built before the constructor body runs, so the birds too are registered on
    // the frozen day.
    clock::FrozenClock clock_{2025, 3, 12};
    std::int64_t a_ = 0, b_ = 0, c_ = 0;
};

TEST_F(HealthServiceTest, TodaysDosesReachOneBirdACagesBirdsOrTheSpecies) {
    // The recorder must exist before the first treatment to hear all five additions. The variable
    // may share the name of the events namespace, since a name before :: is never looked up as a
    // variable.
    testing::EventRecorder events(ctx().event_bus(), {events::HEALTH_CHANGED});
    // Five days from the 10th run to the 14th, so the 12th is inside the course, and a 12-hour
    // interval gives it two doses.
    treat("Enrofloxacina", "2025-03-10", "5", "12", "bird", a_);
    treat("Vitaminas", "2025-03-12", "3", "24", "cage", std::nullopt, "G1");
    treat("Desparasitante", "2025-03-01", "1", "24", "species");  // ended
    treat("Probiótico", "2025-03-11", "5", "48", "species");      // not today
    treat("Calcio", "2025-03-12", "2", "24", "species");
    EXPECT_EQ(events.names().size(), 5u);

    const auto doses = health().todays_doses();
    std::vector<std::string> lines;
    for (const TodaysDose& dose : doses) {
        lines.push_back(dose.treatment.product + " " + std::to_string(dose.birds));
    }
    // The 48-hour course doses on the 11th and the 13th and skips the 12th, so it is absent
    // although it is under way.
    EXPECT_EQ(lines, (std::vector<std::string>{"Enrofloxacina 1", "Vitaminas 2", "Calcio 3"}));
    EXPECT_EQ(health::todays_doses_text(doses),
              "Tratamentos hoje:\n"
              "• Enrofloxacina 0,2 ml — Ave PT-A: 08:00, 20:00\n"
              "• Vitaminas 0,2 ml — Gaiola G1 (2 aves): 08:00\n"
              "• Calcio 0,2 ml — Toda a espécie (3 aves): 08:00");

    // A bird's record lists what reaches it: its own, its cage's, the species'.
    std::vector<std::string> of_b;
    // Unlike the doses of the day, this list keeps courses that have ended or have no dose today.
    // It runs from the latest start date to the earliest.
    for (const Treatment& t : health().treatments_of_bird(b_)) {
        of_b.push_back(t.product);
    }
    EXPECT_EQ(of_b,
              (std::vector<std::string>{"Calcio", "Vitaminas", "Probiótico", "Desparasitante"}));
}

TEST_F(HealthServiceTest, QuarantinesUnderWayAndEnding) {
    // Seen from the 12th, the first ends in two days, the second is under way but 18 days from its
    // end, and the third is already over.
    keep_apart(c_, "2025-03-01", "2025-03-14");
    keep_apart(a_, "2025-03-10", "2025-03-30");
    keep_apart(b_, "2025-02-01", "2025-03-01");
    const auto ending = health().quarantines_ending();
    ASSERT_EQ(ending.size(), 1u);
    EXPECT_EQ(ending[0].bird_label, "PT-C");
    EXPECT_EQ(health::quarantines_ending_text(ending),
              "Quarentenas a terminar:\n• PT-C — termina dentro de 2 dias (2025-03-14)");
    EXPECT_EQ(health().birds_in_quarantine(), (std::set<std::int64_t>{a_, c_}));

    // The id is taken from the list read earlier, which still holds the removed record; only a new
    // query shows that the bird has left the set.
    health().remove_quarantine(*ending[0].id);
    EXPECT_EQ(health().birds_in_quarantine(), (std::set<std::int64_t>{a_}));
}

TEST_F(HealthServiceTest, WhatTheFormsMayNotHoldIsRefusedAndNothingIsStored) {
    // Each case breaks a single field and keeps the others valid, so the message can only come
    // from the check it names. The cage case holds one space, which counts as empty.
    struct Case {
        TreatmentInput input;
        const char* message;
    };
    const Case cases[] = {
        {{"", "", "", "2025-03-12", "5", "12", "species", {}, "", ""},
         "O campo \"Produto\" é obrigatório."},
        {{"X", "", "", "", "5", "12", "species", {}, "", ""}, "A data de início é obrigatória."},
        {{"X", "", "", "2025-03-12", "0", "12", "species", {}, "", ""},
         "O tratamento dura de 1 a 365 dias."},
        {{"X", "", "", "2025-03-12", "cinco", "12", "species", {}, "", ""},
         "O campo \"Dias\" deve ser um número inteiro."},
        {{"X", "", "", "2025-03-12", "5", "5", "species", {}, "", ""},
         "O intervalo entre doses deve dividir o dia (1, 2, 3, 4, 6, 8, 12 ou 24 horas) ou ser "
         "de dias inteiros (48, 72… até 168 horas)."},
        {{"X", "", "", "2025-03-12", "5", "12", "bird", {}, "", ""}, "Escolhe a ave a tratar."},
        {{"X", "", "", "2025-03-12", "5", "12", "cage", {}, " ", ""},
         "O campo \"Gaiola\" é obrigatório."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(message_of([&] { health().add_treatment(c.input); }), c.message);
    }
    EXPECT_EQ(message_of([&] { keep_apart(a_, "2025-03-12", "2025-03-01"); }),
              "A quarentena não pode acabar antes de começar.");
    EXPECT_EQ(message_of([&] {
                  health().add_quarantine({std::nullopt, "2025-03-12", "2025-03-20", "", ""});
              }),
              "Escolhe a ave em quarentena.");
    // Checked once after all the refusals: a single record stored by any of them would make one of
    // these lists non-empty.
    EXPECT_TRUE(health().list_treatments().empty());
    EXPECT_TRUE(health().list_quarantines().empty());
}

// An edit goes through the checks of a new record, keeps the record's id, and
// finds nothing of another species.
TEST_F(HealthServiceTest, AnEditIsCheckedAsANewRecordAndReachesOnlyTheSpeciesOwn) {
    const Treatment course = treat("Enrofloxacina", "2025-03-10", "5", "12", "bird", a_);
    const Quarantine apart = keep_apart(b_, "2025-03-01", "2025-03-20");
    // Created after the two records, so it counts the edits alone.
    testing::EventRecorder events(ctx().event_bus(), {events::HEALTH_CHANGED});

    // The stored record is turned back into form input, numbers becoming text again, so a test can
    // change some fields and send the whole back.
    TreatmentInput edited = input_of(course);
    EXPECT_EQ(edited.days, "5");
    EXPECT_EQ(edited.interval_hours, "12");
    edited.product = "Baytril";
    edited.target = "cage";
    // The course moves from a bird to a cage, so the link to the bird is cleared; the "-" in the
    // summary below shows that it is gone from the stored record.
    edited.bird_id.reset();
    edited.cage_no = "G2";
    health().update_treatment(*course.id, edited);
    QuarantineInput moved = input_of(apart);
    moved.end_date = "2025-03-13";
    health().update_quarantine(*apart.id, moved);
    EXPECT_EQ(events.names().size(), 2u);

    // Reads both lists afresh on every call and folds the edited fields into one string, so the
    // same comparison serves before and after the refused edits. Using at() makes an empty list
    // throw instead of being read out of bounds.
    const auto stored = [&] {
        const std::vector<Treatment> treatments = health().list_treatments();
        const std::vector<Quarantine> quarantines = health().list_quarantines();
        EXPECT_EQ(treatments.size(), 1u);
        EXPECT_EQ(quarantines.size(), 1u);
        const Treatment& t = treatments.at(0);
        const Quarantine& q = quarantines.at(0);
        return std::to_string(*t.id) + " " + t.product + " " + t.target + " " + t.cage_no + " " +
               (t.bird_id ? "ave" : "-") + " | " + std::to_string(*q.id) + " " + q.end_date;
    };
    const std::string after_edit = std::to_string(*course.id) + " Baytril cage G2 - | " +
                                   std::to_string(*apart.id) + " 2025-03-13";
    EXPECT_EQ(stored(), after_edit);
    // The new end is one day away and counts as ending; the earlier one, the 20th, was eight days
    // off and would have given 0.
    EXPECT_EQ(health().alert_counts().quarantines_ending, 1);

    // Refused as a new record would be, leaving the stored one as it was.
    edited.days = "0";
    EXPECT_EQ(message_of([&] { health().update_treatment(*course.id, edited); }),
              "O tratamento dura de 1 a 365 dias.");
    moved.end_date = "2025-02-01";
    EXPECT_EQ(message_of([&] { health().update_quarantine(*apart.id, moved); }),
              "A quarentena não pode acabar antes de começar.");
    // Made valid again, so the next refusal is due to the unknown id and not to the days.
    edited.days = "5";
    moved.end_date = "2025-03-20";
    EXPECT_EQ(message_of([&] { health().update_treatment(*course.id + 100, edited); }),
              "Tratamento não encontrado.");

    // Another species' record is not found from this one.
    const std::int64_t canaries = *ctx().current_collection_id();
    // Adding a species also makes it the current one, which is why the id of the first was kept
    // beforehand.
    add_species("Periquitos");
    // With the whole species as target, no bird or cage has to be found, and the refusal rests on
    // the course's id.
    edited.target = "species";
    EXPECT_EQ(message_of([&] { health().update_treatment(*course.id, edited); }),
              "Tratamento não encontrado.");
    ctx().set_current_collection(canaries);
    // Back in the first species, the records still hold the accepted edits, and the count below
    // stays at 2 because no refused edit was announced.
    EXPECT_EQ(stored(), after_edit);
    EXPECT_EQ(events.names().size(), 2u);
}

}  // namespace
}  // namespace plumaris
