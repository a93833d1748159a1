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
    HealthServiceTest() {
        add_species("Canários");
        a_ = bird("PT-A", "G1");
        b_ = bird("PT-B", "G1");
        c_ = bird("PT-C", "G2");
        bird("PT-D", "G1", "Vendida");  // sold: no longer treated
    }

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

    clock::FrozenClock clock_{2025, 3, 12};
    std::int64_t a_ = 0, b_ = 0, c_ = 0;
};

TEST_F(HealthServiceTest, TodaysDosesReachOneBirdACagesBirdsOrTheSpecies) {
    testing::EventRecorder events(ctx().event_bus(), {events::HEALTH_CHANGED});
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
    EXPECT_EQ(lines, (std::vector<std::string>{"Enrofloxacina 1", "Vitaminas 2", "Calcio 3"}));
    EXPECT_EQ(health::todays_doses_text(doses),
              "Tratamentos hoje:\n"
              "• Enrofloxacina 0,2 ml — Ave PT-A: 08:00, 20:00\n"
              "• Vitaminas 0,2 ml — Gaiola G1 (2 aves): 08:00\n"
              "• Calcio 0,2 ml — Toda a espécie (3 aves): 08:00");

    // A bird's record lists what reaches it: its own, its cage's, the species'.
    std::vector<std::string> of_b;
    for (const Treatment& t : health().treatments_of_bird(b_)) {
        of_b.push_back(t.product);
    }
    EXPECT_EQ(of_b,
              (std::vector<std::string>{"Calcio", "Vitaminas", "Probiótico", "Desparasitante"}));
}

TEST_F(HealthServiceTest, QuarantinesUnderWayAndEnding) {
    keep_apart(c_, "2025-03-01", "2025-03-14");
    keep_apart(a_, "2025-03-10", "2025-03-30");
    keep_apart(b_, "2025-02-01", "2025-03-01");
    const auto ending = health().quarantines_ending();
    ASSERT_EQ(ending.size(), 1u);
    EXPECT_EQ(ending[0].bird_label, "PT-C");
    EXPECT_EQ(health::quarantines_ending_text(ending),
              "Quarentenas a terminar:\n• PT-C — termina dentro de 2 dias (2025-03-14)");
    EXPECT_EQ(health().birds_in_quarantine(), (std::set<std::int64_t>{a_, c_}));

    health().remove_quarantine(*ending[0].id);
    EXPECT_EQ(health().birds_in_quarantine(), (std::set<std::int64_t>{a_}));
}

TEST_F(HealthServiceTest, WhatTheFormsMayNotHoldIsRefusedAndNothingIsStored) {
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
    EXPECT_TRUE(health().list_treatments().empty());
    EXPECT_TRUE(health().list_quarantines().empty());
}

}  // namespace
}  // namespace plumaris
