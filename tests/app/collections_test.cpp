/*
 * Exercises the rules for creating, renaming and deleting species through CollectionService on a
 * real SQLite file, and the choice of the current species when a context is built. The tests
 * compare what the service returns or throws, which events an EventRecorder saw, and which rows
 * are left. Rows of other tables are planted with plain SQL over a separate connection, and counts
 * are read back through query_int. Where species are needed beforehand, the recorder is made after
 * them, so their own events stay out of the expected lists.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include "app/app_context.h"
#include "domain/collections/collection_service.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "support/message_of.h"
#include "support/test_support.h"
#include "util/errors.h"

namespace plumaris {
namespace {

using testing::message_of;
using testing::query_int;

class CollectionsTest : public testing::ContextTest {
  protected:
    CollectionService& service() { return ctx().collection_service(); }
    // The connection lives only for this call, so it is closed again before the service next uses
    // the same file. One string may hold several statements, which run in order.
    void raw(const std::string& sql) {
        SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
        conn.exec(sql);
    }
};

TEST_F(CollectionsTest, CreateTrimsAndRefusesEmptyOrTakenNames) {
    testing::EventRecorder events(ctx().event_bus(), testing::data_event_names());
    Collection c = service().create_collection("  Caturras  ");
    EXPECT_EQ(c.name, "Caturras");
    EXPECT_FALSE(c.created_at.empty());
    EXPECT_EQ(events.names(), (std::vector<std::string>{"collections_changed"}));
    // Emptied here so that the check after the refusals proves that a refused name announces
    // nothing.
    events.clear();

    EXPECT_EQ(message_of([&] { service().create_collection("   "); }),
              "O nome da espécie é obrigatório.");
    EXPECT_EQ(message_of([&] { service().create_collection("caturras"); }),
              "Já existe uma aba com esse nome.");
    // A no-break space pasted behind the name is white space like any other.
    EXPECT_EQ(message_of([&] { service().create_collection("Caturras\u00a0"); }),
              "Já existe uma aba com esse nome.");
    // Both characters are trimmed, which leaves an empty name: the error is the missing name, not
    // a taken one.
    EXPECT_EQ(message_of([&] { service().create_collection("\u00a0\u3000"); }),
              "O nome da espécie é obrigatório.");
    EXPECT_TRUE(events.names().empty());
    EXPECT_EQ(service().list_collections().size(), 1u);
}

TEST_F(CollectionsTest, AccentedCaseDiffersButAsciiCaseDoesNot) {
    service().create_collection("Ágata");
    // Only A to Z are folded when names are compared, so "Ágata" and "ágata" stay two names, while
    // "Rosa" and "ROSA" both fold to "rosa" and clash.
    EXPECT_NO_THROW(service().create_collection("ágata"));
    service().create_collection("Rosa");
    EXPECT_EQ(message_of([&] { service().create_collection("ROSA"); }),
              "Já existe uma aba com esse nome.");
}

TEST_F(CollectionsTest, RenameRules) {
    auto caturras = service().create_collection("Caturras");
    auto agapornis = service().create_collection("Agapornis");
    testing::EventRecorder events(ctx().event_bus(), testing::data_event_names());

    // A species does not clash with its own present name, so changing only the case is allowed.
    EXPECT_EQ(service().rename_collection(*caturras.id, "CATURRAS").name, "CATURRAS");
    EXPECT_EQ(events.names(),
              (std::vector<std::string>{"collections_changed", "collection_changed"}));
    // Payloads run parallel to names: index 1 belongs to "collection_changed" and carries the id.
    // std::get throws if the payload holds another type.
    EXPECT_EQ(std::get<std::int64_t>(events.payloads()[1]), *caturras.id);

    EXPECT_EQ(message_of([&] { service().rename_collection(*agapornis.id, "caturras"); }),
              "Já existe uma aba com esse nome.");
    EXPECT_EQ(message_of([&] { service().rename_collection(*agapornis.id, " "); }),
              "O nome da espécie é obrigatório.");
    EXPECT_EQ(message_of<NotFoundError>([&] { service().rename_collection(999, "Novo"); }),
              "Espécie não encontrada.");
    EXPECT_EQ(message_of<NotFoundError>([&] { service().delete_collection(999); }),
              "Espécie não encontrada.");
}

TEST_F(CollectionsTest, DeleteCascadesAcrossTheSpeciesAndSparesTheOthers) {
    auto gone = *service().create_collection("Caturras").id;
    auto kept = *service().create_collection("Agapornis").id;
    // Birds 1 and 2 belong to the species to be deleted, 3 and 4 to the one kept. Bird 3 has both
    // its parents in the deleted species, so its link crosses the border, while bird 4 has a link
    // row without parents. Each species has one expense, so a delete that ignored collection_id
    // would show in the count.
    raw("INSERT INTO birds (id, collection_id, name, sex) VALUES (1, " + std::to_string(gone) +
        ", 'Pai', 'M'), (2, " + std::to_string(gone) + ", 'Mãe', 'F'), (3, " +
        std::to_string(kept) + ", 'Filho', 'U'), (4, " + std::to_string(kept) +
        ", 'Outro', 'U');"
        "INSERT INTO bird_parents (bird_id, father_bird_id, mother_bird_id) VALUES (3, 1, 2), "
        "(2, 1, NULL), (4, NULL, NULL);"
        "INSERT INTO pairs (id, collection_id, male_bird_id, female_bird_id) VALUES (1, " +
        std::to_string(gone) +
        ", 1, 2);"
        "INSERT INTO clutches (id, collection_id, pair_id) VALUES (1, " +
        std::to_string(gone) +
        ", 1);"
        "INSERT INTO clutch_eggs (clutch_id, egg_no) VALUES (1, 1), (1, 2);"
        "INSERT INTO expenses (collection_id, expense_date, category, amount) VALUES (" +
        std::to_string(gone) + ", '2024-01-01', 'Ração', 5), (" + std::to_string(kept) +
        ", '2024-01-01', 'Ração', 7);"
        "INSERT INTO revenues (collection_id, revenue_date, category, amount) VALUES (" +
        std::to_string(gone) + ", '2024-01-01', 'Outros', 5);");
    testing::EventRecorder events(ctx().event_bus(), testing::data_event_names());

    Collection deleted = service().delete_collection(gone);
    EXPECT_EQ(deleted.name, "Caturras");
    EXPECT_EQ(events.names(),
              (std::vector<std::string>{"collections_changed", "collection_deleted"}));
    // The row is gone by now, so the id in the payload is what tells a listener which species it
    // was.
    EXPECT_EQ(std::get<std::int64_t>(events.payloads()[1]), gone);

    const auto db = paths_.DB_PATH;
    // Birds 3 and 4 remain out of four: losing a parent removes the link, not the child.
    EXPECT_EQ(query_int(db, "SELECT COUNT(*) FROM birds"), 2);
    EXPECT_EQ(query_int(db, "SELECT COUNT(*) FROM pairs"), 0);
    EXPECT_EQ(query_int(db, "SELECT COUNT(*) FROM clutches"), 0);
    EXPECT_EQ(query_int(db, "SELECT COUNT(*) FROM clutch_eggs"), 0);
    EXPECT_EQ(query_int(db, "SELECT COUNT(*) FROM revenues"), 0);
    EXPECT_EQ(query_int(db, "SELECT COUNT(*) FROM expenses"), 1);
    // The other species' child lost its link to the deleted parents; its neighbour kept its own.
    EXPECT_EQ(query_int(db, "SELECT COUNT(*) FROM bird_parents WHERE bird_id = 3"), 0);
    EXPECT_EQ(query_int(db, "SELECT COUNT(*) FROM bird_parents WHERE bird_id = 4"), 1);
    EXPECT_EQ(query_int(db, "SELECT COUNT(*) FROM collections"), 1);
}

TEST_F(CollectionsTest, BlockedDeleteRollsBackEverything) {
    auto gone = *service().create_collection("Caturras").id;
    auto other = *service().create_collection("Agapornis").id;
    // A clutch of another species that points at one of this species' pairs blocks step 5.
    raw("INSERT INTO birds (id, collection_id, sex) VALUES (1, " + std::to_string(gone) +
        ", 'M'), (2, " + std::to_string(gone) +
        ", 'F');"
        "INSERT INTO pairs (id, collection_id, male_bird_id, female_bird_id) VALUES (1, " +
        std::to_string(gone) +
        ", 1, 2);"
        "INSERT INTO clutches (collection_id, pair_id) VALUES (" +
        std::to_string(other) +
        ", 1);"
        "INSERT INTO expenses (collection_id, expense_date, category, amount) VALUES (" +
        std::to_string(gone) + ", '2024-01-01', 'Ração', 5);");
    testing::EventRecorder events(ctx().event_bus(), testing::data_event_names());
    // The foreign clutch still needs pair 1, so the delete fails partway and must surface as an
    // IntegrityError.
    EXPECT_THROW(service().delete_collection(gone), IntegrityError);
    EXPECT_TRUE(events.names().empty());
    // The counts equal what was inserted: one expense, two birds, two species. A delete without a
    // surrounding transaction could have lost some of them before the failure.
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM expenses"), 1);
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM birds"), 2);
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM collections"), 2);
}

// Starts without a ready context, so that a test can plant rows before build_context chooses the
// current species.
class ContextStartTest : public testing::ProgramDirTest {};

TEST_F(ContextStartTest, CurrentSpeciesStartsAtTheLowestId) {
    // This short-lived context also creates the database and its tables. The connection below
    // opens without OPEN_CREATE and would fail if the file were not there.
    EXPECT_FALSE(build_context(paths_.DB_PATH)->current_collection_id().has_value());
    {
        SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
        // The lowest id goes in last, so taking the first row inserted would give 9 instead of 3.
        conn.exec("INSERT INTO collections (id, name) VALUES (9, 'C'), (5, 'B'), (3, 'A')");
    }
    auto ctx = build_context(paths_.DB_PATH);
    EXPECT_EQ(ctx->current_collection_id(), 3);

    testing::EventRecorder events(ctx->event_bus(), {events::COLLECTION_CHANGED});
    ctx->set_current_collection(3);  // emits even when unchanged
    ctx->set_current_collection(5);
    EXPECT_EQ(events.names().size(), 2u);
    // The first call fetches the provider, the second asks it for the current species, which is 5
    // after the last change.
    EXPECT_EQ(ctx->collection_provider()(), 5);
}

}  // namespace
}  // namespace plumaris
