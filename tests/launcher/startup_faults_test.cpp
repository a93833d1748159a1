#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "program_run.h"
#include "support/test_support.h"
#include "support/unwritable.h"
#include "util/paths.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

std::string content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program run from a program directory of its own (the executable beside
// assets/), so its data is data/ there, without a display: it stops where its
// window would open, and its boxes come as text on standard output.
class StartupFaultsTest : public ::testing::Test {
  protected:
    StartupFaultsTest() {
        fs::create_directories(program() / "assets");
        std::error_code ec;
        fs::create_hard_link(PLUMARIS_EXECUTABLE, executable(), ec);
        if (ec) {
            fs::copy_file(PLUMARIS_EXECUTABLE, executable());
        }
    }

    fs::path program() const { return dir_.path() / "programa"; }
    fs::path executable() const { return program() / "plumaris"; }
    AppPaths paths() const { return paths_for_program_dir(program()); }

    ProgramRun start(const std::map<std::string, std::optional<std::string>>& env = {}) {
        return run_program(executable(), env);
    }

    // A healthy register, as a first start leaves it.
    void first_start() {
        ASSERT_THAT(start().out, StartsWith("O Plumaris não conseguiu abrir a sua janela"));
    }

    TempDir dir_;
};

// A fault of the machine leaves a healthy register behind: the advice says what
// to do about that fault, and never to replace app.db with a backup (which
// would lose the work since). The English of the system comes after a
// Portuguese sentence, for whoever helps.
TEST_F(StartupFaultsTest, EachFaultOfTheMachineGetsItsOwnAdviceAndKeepsTheDatabase) {
    const AppPaths p = paths();
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string advice;   // how the box begins
        std::string message;  // the Portuguese sentence below it
    };
    const Case cases[] = {
        {"backups is a file",
         [&] {
             fs::remove_all(p.BACKUP_DIR);
             std::ofstream(p.BACKUP_DIR) << "um ficheiro";
         },
         "Existe um ficheiro em " + p.BACKUP_DIR.string() +
             ", onde o Plumaris precisa de uma pasta: muda o nome desse ficheiro ou tira-o dali "
             "e volta a abrir o Plumaris.",
         p.BACKUP_DIR.string() + ": existe um ficheiro onde devia estar uma pasta."},
        {"the log is a folder",
         [&] {
             fs::remove(p.LOG_DIR / "plumaris.log");
             fs::create_directories(p.LOG_DIR / "plumaris.log");
         },
         "Existe uma pasta em " + (p.LOG_DIR / "plumaris.log").string() +
             ", onde o Plumaris precisa de um ficheiro: ",
         (p.LOG_DIR / "plumaris.log").string() +
             ": existe uma pasta onde devia estar um ficheiro."},
        {"app.db is a folder",
         [&] {
             fs::rename(p.DB_PATH, p.DATA_DIR / "guardada.db");
             fs::create_directories(p.DB_PATH);
         },
         "Existe uma pasta em " + p.DB_PATH.string() + ", onde o Plumaris precisa de um ficheiro: ",
         "Não foi possível ler ou gravar os dados: existe uma pasta onde devia estar um ficheiro."
         "\n\nunable to open database file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(p.DATA_DIR);
        first_start();
        const std::string database = content(p.DB_PATH);
        c.make();
        const ProgramRun run = start();
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.out, StartsWith(c.advice));
        EXPECT_THAT(run.out, HasSubstr("\n\n" + c.message + "\n\n"));
        EXPECT_THAT(run.out, Not(HasSubstr("backup mais recente")));
        if (fs::is_regular_file(p.DB_PATH)) {
            EXPECT_TRUE(content(p.DB_PATH) == database) << "the database was changed";
        }
    }
}

TEST_F(StartupFaultsTest, AFullDiskIsToldToBeFreedNotRestored) {
    ScratchDisk disk(paths().DATA_DIR, 2 << 20);
    if (!disk.ok()) {
        GTEST_SKIP() << "needs root to mount a disk";
    }
    first_start();
    for (const auto& archive : fs::directory_iterator(paths().BACKUP_DIR)) {
        fs::remove(archive.path());  // a start-up archive would be made again today
    }
    const std::string database = content(paths().DB_PATH);
    disk.fill();

    const ProgramRun run = start();
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(
        run.out,
        StartsWith("Não há espaço livre no disco da pasta de dados " + paths().DATA_DIR.string() +
                   ": liberta espaço (apaga ficheiros de que não precisas e esvazia o "
                   "lixo) e volta a abrir o Plumaris. Os teus dados não foram alterados: "
                   "não substituas o app.db por um backup.\n\nNão foi possível ler ou "
                   "gravar os dados: não há espaço livre no disco.\n\n"));
    EXPECT_TRUE(content(paths().DB_PATH) == database) << "the database was changed";
}

// Another user's data folder: no permission, said as such.
TEST_F(StartupFaultsTest, AFolderThisUserMayNotUseIsSaidToNeedPermission) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to start the program as another user";
    }
    first_start();
    ASSERT_EQ(::chmod(paths().DATA_DIR.c_str(), 0700), 0);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        const std::string program = executable().string();
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(99);
        }
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        ::execl(program.c_str(), program.c_str(), nullptr);
        ::_exit(98);
    }
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_THAT(text, StartsWith("O teu utilizador não tem permissão para usar " +
                                 paths().DATA_DIR.string()));
    EXPECT_THAT(text, HasSubstr("pede a quem gere o computador que te dê permissão de leitura e "
                                "escrita nesse ficheiro ou pasta"));
    EXPECT_THAT(text, Not(HasSubstr("Permission denied\n")));
}

// A display that cannot be reached: the toolkit would abort; the program ends
// with a Portuguese sentence, written to the log as well.
TEST_F(StartupFaultsTest, ADisplayThatCannotBeReachedEndsWithALoggedSentence) {
    std::string display = ":77";
    for (int n = 77; fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++n) {
        display = ":" + std::to_string(n + 1);
    }
    const ProgramRun run = start({{"DISPLAY", display}});
    EXPECT_EQ(run.status, 1) << "ended by itself, not aborted";
    const std::string sentence = "O Plumaris não conseguiu ligar-se ao ecrã " + display +
                                 ": confirma que o ambiente gráfico está a correr, que a variável "
                                 "DISPLAY indica um ecrã que existe e que este utilizador se pode "
                                 "ligar a ele, e volta a abrir o Plumaris.";
    EXPECT_THAT(run.out, StartsWith(sentence + "\n\n"));
    EXPECT_THAT(content(paths().LOG_DIR / "plumaris.log"),
                HasSubstr(" | ERROR | plumaris | Falha ao iniciar: " + sentence));
}

}  // namespace
}  // namespace plumaris::testing
