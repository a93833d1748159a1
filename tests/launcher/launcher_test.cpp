#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>

#include "app/instance_lock.h"
#include "store/database.h"
#include "support/test_support.h"
#include "util/paths.h"

extern char** environ;

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

struct Outcome {
    int status = -1;
    std::string out;
};

// The program installed under a prefix of its own (the executable linked into
// bin/, an assets folder in share/plumaris/), its data under LOCALAPPDATA.
class LauncherTest : public ::testing::Test {
  protected:
    LauncherTest() {
        fs::create_directories(prefix() / "bin");
        fs::create_directories(prefix() / "share" / "plumaris" / "assets");
        std::error_code ec;
        fs::create_hard_link(PLUMARIS_EXECUTABLE, executable(), ec);
        if (ec) {
            fs::copy_file(PLUMARIS_EXECUTABLE, executable());
        }
        paths_ = resolve_paths(executable(), [this](const std::string& name) {
            return name == "LOCALAPPDATA" ? std::optional<std::string>(local().string())
                                          : std::nullopt;
        });
    }

    fs::path prefix() const { return dir_.path() / "instalado"; }
    fs::path local() const { return dir_.path() / "local"; }
    fs::path executable() const { return prefix() / "bin" / "plumaris"; }

    // Starts the program without a display and waits for it to end.
    Outcome start() {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("DISPLAY=", 0) && entry.rfind("WAYLAND_DISPLAY=", 0) &&
                entry.rfind("QT_QPA_PLATFORM=", 0) && entry.rfind("LOCALAPPDATA=", 0)) {
                env.push_back(entry);
            }
        }
        env.push_back("LOCALAPPDATA=" + local().string());
        std::vector<char*> envp;
        for (auto& entry : env) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        std::string program = executable().string();
        char* argv[] = {program.data(), nullptr};

        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        Outcome outcome;
        char buffer[4096];
        for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
            outcome.out.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }

    std::vector<std::string> data_folder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(paths_.DATA_DIR)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir_;
    AppPaths paths_;
};

TEST_F(LauncherTest, ASecondStartSaysTheProgramIsOpenAndLeavesTheDataAlone) {
    auto held = take_instance_lock(paths_);  // this process is the copy already open
    ASSERT_TRUE(held.has_value());

    const Outcome second = start();

    EXPECT_EQ(second.status, 0);
    EXPECT_THAT(second.out, StartsWith("O Plumaris já está aberto.\n"));
    EXPECT_EQ(data_folder(), std::vector<std::string>{"plumaris.lock"});

    // Once the first copy is gone the next start opens the database (and, with no
    // display here, stops at the window), and it releases the lock when it ends.
    held.reset();
    const Outcome next = start();
    EXPECT_EQ(next.status, 1);
    EXPECT_THAT(next.out, StartsWith("O Plumaris não conseguiu abrir a sua janela: "));
    EXPECT_THAT(next.out, HasSubstr("Não há ecrã disponível"));
    EXPECT_TRUE(fs::exists(paths_.DB_PATH));
    EXPECT_EQ(std::distance(fs::directory_iterator(paths_.BACKUP_DIR), fs::directory_iterator()),
              1);  // the start-up archive, written before the program ended
    EXPECT_TRUE(take_instance_lock(paths_).has_value());
}

TEST_F(LauncherTest, EveryStartupFailureFirstSaysWhatToDo) {
    // The backups folder is a file.
    fs::create_directories(paths_.DATA_DIR);
    std::ofstream(paths_.BACKUP_DIR) << "um ficheiro";
    Outcome outcome = start();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.out, StartsWith("Existe um ficheiro em " + paths_.BACKUP_DIR.string() +
                                        ", onde o Plumaris precisa de uma pasta: "));
    EXPECT_FALSE(fs::exists(paths_.DB_PATH));

    // A database that cannot be opened: where the backups are and how to restore one.
    fs::remove(paths_.BACKUP_DIR);
    const std::string garbage(8192, 'x');
    std::ofstream(paths_.DB_PATH, std::ios::binary) << garbage;
    outcome = start();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.out, StartsWith("Não foi possível abrir a base de dados " +
                                        paths_.DB_PATH.string() + ": os backups estão em " +
                                        paths_.BACKUP_DIR.string() + ", e para repor um "));
    EXPECT_THAT(outcome.out, HasSubstr("\n\nfile is not a database\n\n"));
    EXPECT_EQ(fs::file_size(paths_.DB_PATH), garbage.size());
}

// The whole start-up check of the file still stands before anything else: a file
// that opens and migrates but holds a broken relation stops the start with the
// database's advice and the check's sentence, and no start-up archive is made.
TEST_F(LauncherTest, AFileThatFailsItsCheckStopsTheStartBeforeItsArchive) {
    fs::create_directories(paths_.DATA_DIR);
    DatabaseManager(paths_.DB_PATH).initialize();
    {
        SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
        conn.exec("INSERT INTO collections (id, name) VALUES (1, 'Caturras')");
        // A pair of two birds that do not exist; foreign keys are off on this connection.
        conn.exec(
            "INSERT INTO pairs (collection_id, male_bird_id, female_bird_id) VALUES (1, 40, 41)");
    }
    const Outcome outcome = start();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.out, StartsWith("Não foi possível abrir a base de dados " +
                                        paths_.DB_PATH.string() + ": "));
    EXPECT_THAT(outcome.out,
                HasSubstr("Foram detetadas inconsistências de relações na base de dados."));
    EXPECT_TRUE(!fs::exists(paths_.BACKUP_DIR) || fs::is_empty(paths_.BACKUP_DIR));
}

}  // namespace
}  // namespace plumaris::testing
