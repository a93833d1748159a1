#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/birds/bird_service.h"
#include "domain/import/bird_import_service.h"
#include "domain/import/csv_table.h"
#include "domain/import/import_report.h"
#include "support/message_of.h"
#include "support/test_support.h"
#include "util/errors.h"
#include "util/progress.h"

// The ready rows of a checked file written into the register: all together,
// with their parents and money, or not at all.
namespace plumaris::bird_import {
namespace {

using plumaris::testing::message_of;
using plumaris::testing::query_int;

// A young written before its parents, a parent of the register, a bought bird,
// a sold one, and a row refused for a date that is none.
constexpr const char* FILE_TEXT =
    "Anilha;Nome;Sexo;Data de nascimento;Origem;Estado;Data de compra;Preço;Anilha do pai;"
    "Anilha da mãe\n"
    "PT-10;Filho;M;2024-05-01;Criação própria;Ativa;;;PT-11;REG-F\n"
    "PT-11;Pai;1.0;2022-03-01;Comprada;Ativa;10/01/2023;12,50;;\n"
    "PT-12;Vendida;0.1;01/02/2023;Criação própria;Ativa;;;PT-11;\n"
    "PT-13;Má;F;31/02/2023;;;;;;\n";

class BirdImportServiceTest : public testing::ContextTest {
  protected:
    BirdImportServiceTest() {
        add_species("Canários");
        BirdData hen;
        hen.ring_number = "REG-F";
        hen.sex = "F";
        hen_ = *ctx().bird_service().create_bird(hen).id;
    }

    ImportCheck checked(const std::string& text = FILE_TEXT) {
        const ImportTable table = read_csv_bytes(text).table;
        return service().check(table, guess_mapping(table.header));
    }
    BirdImportService& service() { return ctx().bird_import(); }
    std::int64_t count(const std::string& sql) { return query_int(paths_.DB_PATH, sql); }
    std::int64_t birds() { return count("SELECT COUNT(*) FROM birds"); }

    std::int64_t hen_ = 0;
};

TEST_F(BirdImportServiceTest, TheReadyBirdsComeInWithTheirParentsAndMoneyAndOneEvent) {
    const ImportCheck check = checked();
    ASSERT_EQ(check.refused.size(), 1u);
    EXPECT_EQ(check.refused[0].line, 5u);

    testing::EventRecorder events(ctx().event_bus(), testing::data_event_names());
    EXPECT_EQ(service().import_birds(check), 3u);
    EXPECT_EQ(events.names(),
              (std::vector<std::string>{events::EXPENSE_CHANGED, events::BIRD_CHANGED}));

    EXPECT_EQ(birds(), 4);
    const auto young = ctx().bird_service().find_ring_holder("PT-10");
    const auto father = ctx().bird_service().find_ring_holder("PT-11");
    ASSERT_TRUE(young && father);
    const auto parents = ctx().bird_service().get_parents(*young->id);
    ASSERT_TRUE(parents);
    EXPECT_EQ(parents->father_bird_id, father->id);
    EXPECT_EQ(parents->mother_bird_id, hen_);
    EXPECT_EQ(father->sex, "M");
    EXPECT_EQ(father->purchase_date, "2023-01-10");
    // The bought bird has its purchase expense, as the bird form gives it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM expenses WHERE source_type = 'bird_purchase' AND "
                    "source_id = " +
                    std::to_string(*father->id) + " AND amount = 12.5"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bird_parents WHERE father_bird_id = " +
                    std::to_string(*father->id)),
              2);
}

// A cancel at any point of the writing, or a failure of its last bird, leaves
// the register as it was and tells no screen anything.
TEST_F(BirdImportServiceTest, ACancelOrAFailureLeavesNothingWritten) {
    // Enough birds for the progress to be told during the writing.
    std::string text = "Anilha;Sexo;Origem;Preço;Data de compra\n";
    for (int i = 0; i < 600; ++i) {
        text += "R-" + std::to_string(i) + ";M;Comprada;5;2024-01-01\n";
    }
    const ImportCheck check = checked(text);
    ASSERT_EQ(check.ready.size(), 600u);
    testing::EventRecorder events(ctx().event_bus(), testing::data_event_names());

    for (const double cancel_at : {0.0, 0.5, 0.95}) {
        SCOPED_TRACE(cancel_at);
        Progress* self = nullptr;
        Progress progress([&](double done, const std::string&) {
            if (done >= cancel_at) {
                self->cancel();
            }
        });
        self = &progress;
        EXPECT_THROW(service().import_birds(check, &progress), Cancelled);
        EXPECT_EQ(birds(), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM expenses"), 0);
    }

    // A ring of the file registered after the check: the database refuses the
    // last bird, and the 599 before it go too.
    BirdData late;
    late.ring_number = "R-599";
    ctx().bird_service().create_bird(late);
    events.clear();
    EXPECT_EQ(message_of<ValidationError>([&] { service().import_birds(check); }),
              "Uma das anilhas do ficheiro já foi registada entretanto: verifica o ficheiro "
              "outra vez.");
    EXPECT_EQ(birds(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM expenses"), 0);
    EXPECT_TRUE(events.names().empty());
}

TEST_F(BirdImportServiceTest, ACancelAfterTheLastBirdIsNoLongerTaken) {
    const ImportCheck check = checked();
    Progress* self = nullptr;
    Progress progress([&](double done, const std::string&) {
        if (done >= 1.0) {
            self->cancel();
        }
    });
    self = &progress;
    EXPECT_EQ(service().import_birds(check, &progress), 3u);
    progress.cancel();
    EXPECT_FALSE(progress.cancelled());
    EXPECT_EQ(birds(), 4);
}

TEST(ImportReport, CountsWithTheirThousandsAndTheirNumber) {
    struct Case {
        std::size_t imported;
        std::size_t refused;
        const char* report;
    };
    for (const Case& c : {Case{1204, 3, "1,204 aves importadas; 3 linhas recusadas"},
                          Case{1, 1, "1 ave importada; 1 linha recusada"},
                          Case{0, 0, "0 aves importadas; 0 linhas recusadas"},
                          Case{999, 1000, "999 aves importadas; 1,000 linhas recusadas"},
                          Case{1234567, 20, "1,234,567 aves importadas; 20 linhas recusadas"}}) {
        EXPECT_EQ(import_report(c.imported, c.refused), c.report);
    }
    EXPECT_EQ(check_report(20000, 1), "20,000 linhas prontas a importar; 1 linha recusada");
}

}  // namespace
}  // namespace plumaris::bird_import
