// A validation or a restore cancelled at any step before the live database is
// replaced leaves everything as it was: no safety archive, no temporary.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backup_fixtures.h"
#include "util/clock.h"
#include "util/progress.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;

class CancelTest : public BackupServiceTest {
  protected:
    // A register of several megabytes, so the page copy goes in more than one run.
    void a_large_register() {
        add_species("Canários");
        SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
        SQLite::Transaction tx(conn);
        SQLite::Statement insert(conn,
                                 "INSERT INTO birds (collection_id, name, notes) VALUES (1, ?, ?)");
        for (int i = 0; i < 3000; ++i) {
            insert.bind(1, "Ave " + std::to_string(i));
            insert.bind(2, std::string(2000, static_cast<char>('a' + i % 26)));
            insert.exec();
            insert.reset();
        }
        tx.commit();
    }
};

// Cancels the first time the named stage is reported, and records every stage.
struct Canceller {
    std::string at;
    std::vector<std::string> stages;
    std::unique_ptr<Progress> progress;
    explicit Canceller(std::string cancel_at) : at(std::move(cancel_at)) {
        progress = std::make_unique<Progress>([this](double, const std::string& stage) {
            if (stages.empty() || stages.back() != stage) {
                stages.push_back(stage);
            }
            if (stage == at) {
                progress->cancel();
            }
        });
    }
};

TEST_F(CancelTest, AValidationCancelledAtAnyStepLeavesNoTemporary) {
    a_large_register();
    const fs::path archive = dir_.path() / "grande.zip";
    fs::copy_file(service().create_backup(), archive);
    for (const char* stage : {"A extrair o backup", "A verificar o backup", "A copiar os registos",
                              "A refazer os índices", "A verificar a integridade da cópia"}) {
        SCOPED_TRACE(stage);
        Canceller canceller(stage);
        EXPECT_THROW(service().validate_backup(archive, canceller.progress.get()), Cancelled);
        EXPECT_EQ(canceller.stages.back(), stage);
        EXPECT_EQ(backup_names().size(), 1u);  // the manual archive alone
        EXPECT_TRUE(temp_dir_empty());
    }
}

TEST_F(CancelTest, ARestoreCancelledBeforeTheDatabaseIsReplacedChangesNothing) {
    a_large_register();
    clock::FrozenClock frozen(2025, 3, 1, 9, 0, 0);
    const fs::path archive = dir_.path() / "grande.zip";
    fs::copy_file(service().create_backup(), archive);
    fs::remove(paths_.BACKUP_DIR / "plumaris_backup_20250301_090000.zip");
    add_species("Periquitos");
    const std::string live = read_file(paths_.DB_PATH);

    for (const char* stage :
         {"A guardar a base de dados atual", "A escrever o backup", "A repor a base de dados"}) {
        SCOPED_TRACE(stage);
        Canceller canceller(stage);
        CheckedArchive checked = service().validate_backup(archive);
        EXPECT_THROW(service().restore_backup(std::move(checked), canceller.progress.get()),
                     Cancelled);
        EXPECT_EQ(canceller.stages.back(), stage);
        EXPECT_EQ(read_file(paths_.DB_PATH), live);
        EXPECT_TRUE(backup_names().empty()) << "a safety archive or a temporary was left";
        EXPECT_TRUE(temp_dir_empty());
    }

    // Half-way through the pages: the live file's transaction is rolled back.
    int runs = 0;
    Progress halfway([&](double done, const std::string& stage) {
        if (stage == "A repor a base de dados" && done > 0.5 && ++runs == 2) {
            halfway.cancel();
        }
    });
    EXPECT_THROW(service().restore_backup(service().validate_backup(archive), &halfway), Cancelled);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(read_file(paths_.DB_PATH), live);
    EXPECT_TRUE(backup_names().empty());

    // Past the replacement a cancel is no longer taken: the restore ends whole.
    Progress progress([&](double done, const std::string&) {
        if (done >= 0.9) {
            progress.cancel();
        }
    });
    service().restore_backup(service().validate_backup(archive), &progress);
    EXPECT_FALSE(progress.cancellable());
    EXPECT_EQ(query_int(paths_.DB_PATH, "SELECT COUNT(*) FROM collections"), 1);
}

}  // namespace
}  // namespace plumaris::testing
