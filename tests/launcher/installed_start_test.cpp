#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "program_run.h"
#include "support/test_support.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Env = std::map<std::string, std::optional<std::string>>;

std::string content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<fs::path> tree(const fs::path& root) {
    std::set<fs::path> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        entries.insert(entry.path());
    }
    return entries;
}

// Every folder and file of the data folder, itself included, is its user's alone.
void expect_private(const fs::path& data) {
    const auto mode = [](const fs::path& p) {
        return fs::status(p).permissions() & fs::perms::mask;
    };
    EXPECT_EQ(mode(data), fs::perms::owner_all);
    for (const auto& p : tree(data)) {
        EXPECT_EQ(mode(p), fs::is_directory(p) ? fs::perms::owner_all
                                               : fs::perms::owner_read | fs::perms::owner_write)
            << p;
    }
}

// The program installed under a prefix of its own (the executable linked into
// bin/, its assets in share/plumaris/), started by a user with a fresh home and
// without a display, so it stops where its window would open.
class InstalledStartTest : public ::testing::Test {
  protected:
    InstalledStartTest() {
        fs::create_directories(prefix() / "bin");
        fs::create_directories(prefix() / "share" / "plumaris" / "assets");
        std::error_code ec;
        fs::create_hard_link(PLUMARIS_EXECUTABLE, prefix() / "bin" / "plumaris", ec);
        if (ec) {
            fs::copy_file(PLUMARIS_EXECUTABLE, prefix() / "bin" / "plumaris");
        }
        fs::create_directories(home());
        installed_ = tree(prefix());
    }

    fs::path prefix() const { return dir_.path() / "prefixo"; }
    fs::path home() const { return dir_.path() / "ana"; }

    // `env` over a home without LOCALAPPDATA or XDG_DATA_HOME.
    ProgramRun start(const Env& env = {}) {
        Env all = {{"HOME", home().string()},
                   {"LOCALAPPDATA", std::nullopt},
                   {"XDG_DATA_HOME", std::nullopt}};
        for (const auto& [name, value] : env) {
            all[name] = value;
        }
        return run_program(prefix() / "bin" / "plumaris", all);
    }

    void expect_started_in(const ProgramRun& run, const fs::path& data) {
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.out, StartsWith("O Plumaris não conseguiu abrir a sua janela: "));
        EXPECT_TRUE(fs::exists(data / "app.db"));
        EXPECT_THAT(content(data / "logs" / "plumaris.log"),
                    HasSubstr(" | INFO | plumaris | A iniciar Plumaris\n"));
        expect_private(data);
        EXPECT_EQ(tree(prefix()), installed_);  // nothing written beside the program
    }

    TempDir dir_;
    std::set<fs::path> installed_;
};

TEST_F(InstalledStartTest, KeepsTheRegisterInTheUsersOwnDataFolder) {
    struct Case {
        Env env;
        fs::path data;
    };
    const Case cases[] = {
        {{}, home() / ".local" / "share" / "Plumaris" / "data"},
        {{{"XDG_DATA_HOME", (home() / "dados").string()}}, home() / "dados" / "Plumaris" / "data"},
        {{{"LOCALAPPDATA", (home() / "win").string()}}, home() / "win" / "Plumaris" / "data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        expect_started_in(start(c.env), c.data);
    }
}

// An earlier build kept the data where LOCALAPPDATA would point on Windows.
TEST_F(InstalledStartTest, MovesTheDataFolderOfAnEarlierBuildOnce) {
    const fs::path former = home() / "AppData" / "Local" / "Plumaris" / "data";
    ASSERT_EQ(start({{"LOCALAPPDATA", (home() / "AppData" / "Local").string()}}).status, 1);
    const std::string database = content(former / "app.db");
    const std::set<std::string> archives = [&] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(former / "backups")) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }();
    ASSERT_EQ(archives.size(), 1u);

    const fs::path data = home() / ".local" / "share" / "Plumaris" / "data";
    expect_started_in(start(), data);

    EXPECT_FALSE(fs::exists(home() / "AppData"));
    EXPECT_EQ(content(data / "app.db").size(), database.size());
    EXPECT_TRUE(fs::exists(data / "backups" / *archives.begin()));
    const std::string log = content(data / "logs" / "plumaris.log");
    EXPECT_THAT(log, HasSubstr(" | INFO | plumaris | Pasta de dados movida de " + former.string() +
                               " para " + data.string() + "\n"));
    // The log goes on where the earlier build left it: both starts are in it.
    std::size_t starts = 0;
    for (auto at = log.find("A iniciar Plumaris"); at != std::string::npos;
         at = log.find("A iniciar Plumaris", at + 1)) {
        ++starts;
    }
    EXPECT_EQ(starts, 2u);
}

}  // namespace
}  // namespace plumaris::testing
