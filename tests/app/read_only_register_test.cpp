#include <gtest/gtest.h>
#include <unistd.h>

#include <SQLiteCpp/Database.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/collections/collection_service.h"
#include "domain/export/export_service.h"
#include "store/database.h"
#include "support/message_of.h"
#include "support/older_database.h"
#include "support/test_support.h"
#include "support/unwritable.h"
#include "util/errors.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A register with one species, two birds and the breeder's name, written as the
// program writes it; the context is closed again before the file is made unwritable.
void write_register(const fs::path& db_path) {
    auto context = build_context(db_path);
    const auto species = context->collection_service().create_collection("Canários");
    context->set_current_collection(species.id);
    for (const char* name : {"Kiwi", "Sol"}) {
        BirdData bird;
        bird.name = name;
        context->bird_service().create_bird(bird);
    }
    context->db().save_breeder_info({{"name", "Ana Criadora"}});
}

// Every kind of write the screens make, each refused with the same sentence.
std::vector<std::pair<const char*, std::function<void(AppContext&)>>> writes() {
    return {
        {"new species", [](AppContext& c) { c.collection_service().create_collection("Pombos"); }},
        {"species renamed",
         [](AppContext& c) {
             c.collection_service().rename_collection(*c.current_collection_id(), "X");
         }},
        {"species deleted",
         [](AppContext& c) {
             c.collection_service().delete_collection(*c.current_collection_id());
         }},
        {"new bird",
         [](AppContext& c) {
             BirdData bird;
             bird.name = "Nova";
             c.bird_service().create_bird(bird);
         }},
        {"bird changed",
         [](AppContext& c) {
             auto bird = c.bird_service().list_birds("").front();
             BirdData data;
             data.name = "Outro nome";
             c.bird_service().update_bird(*bird.id, data);
         }},
        {"bird deleted",
         [](AppContext& c) {
             c.bird_service().delete_bird(*c.bird_service().list_birds("").front().id);
         }},
        {"breeder data",
         [](AppContext& c) {
             c.db().save_breeder_info({{"name", "Outra"}});
         }},
        {"a setting", [](AppContext& c) { c.db().set_app_setting("pasta", "/tmp"); }},
    };
}

// A register the breeder may read but not write opens all the same: everything
// can be seen and exported, and every write is refused, before anything is
// touched, with the reason and what it would take to write again.
class ReadOnlyRegisterTest : public testing::ProgramDirTest {
  protected:
    void check_opens_read_only(const std::string& reason) {
        const std::string before = bytes_of(paths_.DB_PATH);
        auto context = build_context(paths_.DB_PATH);
        ASSERT_TRUE(context->db().read_only().has_value());
        EXPECT_EQ(context->db().read_only()->reason, reason);
        EXPECT_FALSE(context->db().read_only()->advice.empty());

        ASSERT_TRUE(context->current_collection_id().has_value());
        EXPECT_EQ(context->bird_service().list_birds("").size(), 2u);
        EXPECT_EQ(context->db().get_breeder_info().at("name"), "Ana Criadora");
        const std::string refusal =
            "Não foi possível gravar: o registo está aberto só para "
            "leitura, porque " +
            reason + ". Nada foi alterado.";
        for (const auto& [what, write] : writes()) {
            EXPECT_EQ(testing::message_of<DatabaseError>([&] { write(*context); }), refusal)
                << what;
        }
        // An export to a folder of the breeder's is what a read-only register is for.
        const fs::path exported = dir_.path() / "exportado" / "aves.csv";
        context->export_service().export_birds_csv(exported);
        EXPECT_NE(bytes_of(exported).find("Kiwi"), std::string::npos);
        EXPECT_EQ(bytes_of(paths_.DB_PATH), before);
    }
};

TEST_F(ReadOnlyRegisterTest, AProtectedDatabaseFileOpensForReadingAndRefusesEveryWrite) {
    write_register(paths_.DB_PATH);
    testing::Unwritable locked(paths_.DB_PATH);
    if (!locked.ok()) {
        GTEST_SKIP() << "this file system cannot protect a file";
    }
    check_opens_read_only(::geteuid() == 0
                              ? "o ficheiro app.db está protegido contra alterações"
                              : "o teu utilizador não tem permissão para escrever no ficheiro "
                                "app.db");
}

TEST_F(ReadOnlyRegisterTest, AFolderWhereNoJournalCanBeWrittenOpensForReading) {
    write_register(paths_.DB_PATH);
    testing::Unwritable locked(paths_.DATA_DIR);
    if (!locked.ok()) {
        GTEST_SKIP() << "this file system cannot protect a folder";
    }
    const std::string folder = paths_.DATA_DIR.string();
    check_opens_read_only(::geteuid() == 0
                              ? "a pasta " + folder + " está protegida contra alterações"
                              : "o teu utilizador não tem permissão para escrever na pasta " +
                                    folder + ", onde o programa guarda o diário de cada gravação");
}

TEST_F(ReadOnlyRegisterTest, ARegisterOnAReadOnlyDiskOpensForReading) {
    const fs::path mounted = dir_.path() / "disco";
    testing::ScratchDisk disk(mounted, 8 << 20);
    if (!disk.ok()) {
        GTEST_SKIP() << "needs root to mount a disk";
    }
    const AppPaths on_disk = paths_for_program_dir(mounted);
    ensure_directories(on_disk);
    paths_ = on_disk;
    set_app_paths(on_disk);
    write_register(paths_.DB_PATH);
    ASSERT_TRUE(disk.make_read_only());
    check_opens_read_only("o disco onde está só permite leitura");
}

// An older register needs its migration, which writes: read-only, it cannot be
// shown, and the error says why (a write was refused), for the start-up box.
TEST_F(ReadOnlyRegisterTest, AnOlderRegisterThatMayNotBeWrittenIsNotOpened) {
    {
        SQLite::Database conn(paths_.DB_PATH.string(),
                              SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        testing::create_older_database(conn);
    }
    const std::string before = bytes_of(paths_.DB_PATH);
    testing::Unwritable locked(paths_.DB_PATH);
    if (!locked.ok()) {
        GTEST_SKIP() << "this file system cannot protect a file";
    }
    try {
        build_context(paths_.DB_PATH);
        ADD_FAILURE() << "opened";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.code() & 0xff, 8) << "SQLITE_READONLY";
    }
    EXPECT_EQ(bytes_of(paths_.DB_PATH), before);
}

}  // namespace
}  // namespace plumaris
