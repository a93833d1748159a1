#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "domain/files/csv_writer.h"
#include "domain/files/export_target.h"
#include "domain/files/export_temporary.h"
#include "support/message_of.h"
#include "support/test_support.h"
#include "util/path_text.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(utf8_of(entry.path().filename()));
    }
    return names;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The installed layout, where the program's own files, the window sizes and the
// register lie in three different places: each is refused, the breeder's
// folders, even under the same roots, are not.
TEST(ExportTargets, InThePackagedLayoutEveryFolderOfTheProgramIsRefused) {
    testing::TempDir dir;
    fs::create_directories(dir.path() / "usr" / "share" / "plumaris" / "assets");
    const AppPaths paths =
        resolve_paths(dir.path() / "usr" / "bin" / "plumaris",
                      [&](const std::string& name) -> std::optional<std::string> {
                          if (name == "LOCALAPPDATA") {
                              return (dir.path() / "local").string();
                          }
                          return std::nullopt;
                      });
    ASSERT_TRUE(paths.packaged);
    for (const auto& folder :
         {paths.ASSETS_DIR / "templates", paths.PROGRAM_DIR / "data" / "photos",
          paths.INSTALL_DIR / "data", paths.LOG_DIR, paths.EXPORT_DIR}) {
        fs::create_directories(folder);
    }
    const std::string data =
        " ficaria na pasta de dados do programa, que não pode receber exportações. Escolhe "
        "outra pasta.";
    const std::string program =
        " ficaria numa pasta do próprio programa, que não pode receber exportações. Escolhe "
        "outra pasta.";
    const std::pair<fs::path, std::string> cases[] = {
        {paths.LOCK_PATH, "O ficheiro plumaris.lock" + data},
        {paths.LOG_DIR / "plumaris.log", "O ficheiro plumaris.log" + data},
        {paths.EXPORT_DIR / "Declaracao_de_Cedencia_preenchida.xlsx",
         "O ficheiro Declaracao_de_Cedencia_preenchida.xlsx" + data},
        {pending_exports_dir(paths) / "export_1.txt", "O ficheiro export_1.txt" + data},
        {paths.PROGRAM_DIR / "data" / "window_state.json",
         "O ficheiro window_state.json" + program},
        {paths.PROGRAM_DIR / "data" / "photos" / "ave_1.png", "O ficheiro ave_1.png" + program},
        {paths.ASSETS_DIR / "templates" / "Declaracao_de_Cedencia.xlsx",
         "O ficheiro Declaracao_de_Cedencia.xlsx" + program},
        {paths.INSTALL_DIR / "data" / "app.db", "O ficheiro app.db" + program},
        {paths.INSTALL_DIR / "data" / ".." / "data" / "novo.csv", "O ficheiro novo.csv" + program},
        // Beside the program's folders, not in them: the breeder's own places.
        {dir.path() / "home" / "aves.csv", ""},
        {paths.BASE_DIR / "aves.csv", ""},
        {paths.PROGRAM_DIR / "aves.csv", ""},
        {paths.INSTALL_DIR / "aves.csv", ""},
        {dir.path() / "local" / "Plumaris" / "dados" / "aves.csv", ""},
    };
    for (const auto& [target, message] : cases) {
        EXPECT_EQ(testing::message_of([&] { check_export_target(target, paths); }), message)
            << target;
    }
}

// What a kill in the middle of an export leaves: the earlier file whole, and a
// temporary that names its target and is not hidden, which the next start
// removes. The export runs in a second process that is killed before it ends.
TEST(ExportTemporaries, AKilledExportLeavesANamedTemporaryThatTheNextStartRemoves) {
    testing::TempDir dir;
    const AppPaths paths = paths_for_program_dir(dir.path() / "programa");
    ensure_directories(paths);
    set_app_paths(paths);
    const fs::path user = dir.path() / "Documentos";
    fs::create_directories(user);
    fs::create_directories(paths.EXPORT_DIR);
    struct Case {
        fs::path target;
        std::string earlier;  // the file it would replace; empty: none
    };
    const Case cases[] = {
        {user / "aves_2027-01-03.csv", "ID;Nome\r\n1;Kiwi\r\n"},
        {user / path_of_utf8("Criação 2027 ✓.csv"), ""},
        {paths.EXPORT_DIR / "Declaracao_de_Cedencia_preenchida.xlsx", "PK livro anterior"},
    };
    // Files of the breeder that only look alike stay.
    std::ofstream(user / "aves_2027-01-03.csv.bak") << "copia";
    std::ofstream(user / "aves_2027-01-03.csv.plumaris_tmp_demasiado") << "meu";
    for (const auto& c : cases) {
        if (!c.earlier.empty()) {
            std::ofstream(c.target, std::ios::binary) << c.earlier;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            csv::Writer writer(c.target);
            writer.write_record({"ID", "Nome"});
            writer.write_record({"2", "meia exportação"});
            ::raise(SIGKILL);  // no destructor runs, as when the program is killed
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    for (const auto& c : cases) {
        // Beside its target, under the target's name, not hidden.
        const std::string prefix = utf8_of(c.target.filename()) + ".plumaris_tmp_";
        int found = 0;
        for (const auto& name : names_in(c.target.parent_path())) {
            if (name.rfind(prefix, 0) == 0 && is_export_temporary_name(path_of_utf8(name))) {
                ++found;
            }
        }
        EXPECT_EQ(found, 1) << c.target;
    }

    const auto removed = remove_interrupted_exports(paths);
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_EQ(names_in(user),
              (std::set<std::string>{"aves_2027-01-03.csv", "aves_2027-01-03.csv.bak",
                                     "aves_2027-01-03.csv.plumaris_tmp_demasiado"}));
    EXPECT_EQ(names_in(paths.EXPORT_DIR),
              std::set<std::string>{"Declaracao_de_Cedencia_preenchida.xlsx"});
    for (const auto& c : cases) {
        if (!c.earlier.empty()) {
            EXPECT_EQ(contents(c.target), c.earlier) << "the earlier file stays whole";
        }
    }
    EXPECT_TRUE(fs::is_empty(pending_exports_dir(paths)));
    EXPECT_TRUE(remove_interrupted_exports(paths).empty());

    // An export that ends, well or badly, leaves neither temporary nor note.
    {
        csv::Writer writer(user / "posturas.csv");
        writer.write_record({"1"});
        writer.close();
    }
    {
        csv::Writer writer(user / "financas.csv");
        writer.write_record({"1"});
    }
    EXPECT_TRUE(fs::is_empty(pending_exports_dir(paths)));
    EXPECT_FALSE(fs::exists(user / "financas.csv"));
    set_app_paths(AppPaths{});
}

// A register the data folder of which takes no note (opened read-only) still
// exports; the export itself is what the breeder asked for.
TEST(ExportTemporaries, AnExportGoesOnWhenTheDataFolderTakesNoNote) {
    testing::TempDir dir;
    AppPaths paths = paths_for_program_dir(dir.path() / "programa");
    std::ofstream(dir.path() / "programa") << "not a folder";  // the data folder cannot exist
    set_app_paths(paths);
    const fs::path target = dir.path() / "aves.csv";
    csv::Writer writer(target);
    writer.write_record({"ID"});
    writer.close();
    EXPECT_EQ(contents(target), "\xEF\xBB\xBFID\r\n");
    set_app_paths(AppPaths{});
}

}  // namespace
}  // namespace plumaris
