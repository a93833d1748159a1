// plumaris_fault_injection [--kills N] [--seed S] [--max-delay-ms M] [--dir FOLDER]
//
// Runs scripted writes through the program's services in a child process, kills
// it without warning at a random moment, and checks what it left: the database
// passes integrity_check and foreign_key_check, and every unit of work (a pair
// exchange, a clutch closed with its young, a bird with its finance entries or
// its parents) is there whole or not at all. Then starts the next child on the
// same database, until N kills. Exits non-zero at the first fault.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "aftermath.h"
#include "child_process.h"
#include "core/database.h"
#include "core/paths.h"
#include "scripted_writes.h"

namespace {

namespace fs = std::filesystem;
using namespace plumaris;
using namespace plumaris::fault_injection;

struct Options {
    int kills = 200;
    unsigned seed = 1;
    int max_delay_ms = 80;
    fs::path dir;
};

int usage() {
    std::fprintf(stderr,
                 "Uso: plumaris_fault_injection [--kills N] [--seed S] [--max-delay-ms M] "
                 "[--dir PASTA]\n");
    return 2;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const std::string value = argv[++i];
        try {
            if (flag == "--kills") {
                options.kills = std::stoi(value);
            } else if (flag == "--seed") {
                options.seed = static_cast<unsigned>(std::stoul(value));
            } else if (flag == "--max-delay-ms") {
                options.max_delay_ms = std::stoi(value);
            } else if (flag == "--dir") {
                options.dir = value;
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return options.kills > 0 && options.max_delay_ms > 0;
}

int run_child(const fs::path& folder, unsigned seed) {
    try {
        run_scripted_writes(folder, seed, [] {
            std::fputs("pronto\n", stdout);
            std::fflush(stdout);
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "O processo de escrita parou com um erro: %s\n", e.what());
        return 3;
    }
}

int run_kills(const Options& options, const fs::path& folder) {
    const fs::path db = paths_for_program_dir(folder).DB_PATH;
    std::mt19937 random(options.seed);
    std::uniform_int_distribution<int> delay_us(0, options.max_delay_ms * 1000);
    const auto started = std::chrono::steady_clock::now();
    int hot_journals = 0;
    Aftermath last;
    for (int kill = 1; kill <= options.kills; ++kill) {
        ChildProcess child(own_executable(),
                           {"--child", folder.string(),
                            std::to_string(options.seed * 100000u + static_cast<unsigned>(kill))});
        if (child.read_line() != "pronto") {
            std::fprintf(stderr, "Interrupção %d: o processo de escrita não arrancou.\n", kill);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        if (!child.kill_hard()) {
            std::fprintf(stderr, "Interrupção %d: o processo de escrita terminou sozinho.\n", kill);
            return 1;
        }
        last = inspect(db);
        hot_journals += last.hot_journal ? 1 : 0;
        for (const auto& fault : last.faults) {
            std::fprintf(stderr, "Interrupção %d: %s\n", kill, fault.c_str());
        }
        if (!last.faults.empty()) {
            std::fprintf(stderr, "A base de dados ficou em %s\n", db.c_str());
            return 1;
        }
    }
    // And the program itself opens what is left, as its next start would.
    DatabaseManager(db).initialize();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "%d interrupções em %.1f s (%d a meio de uma transação de escrita): a base passou "
        "integrity_check e foreign_key_check depois de cada uma, e todas as unidades estavam "
        "inteiras ou ausentes: %d trocas de macho, %d posturas fechadas com %d filhos (%d "
        "abertas), %d aves com pais, %d aves com despesa ou receita.\n",
        options.kills, seconds, hot_journals, last.exchanges, last.closed_clutches, last.young,
        last.open_clutches, last.birds_with_parents, last.birds_with_finance);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        return run_child(argv[2], static_cast<unsigned>(std::stoul(argv[3])));
    }
    Options options;
    if (!parse(argc, argv, options)) {
        return usage();
    }
    const bool temporary = options.dir.empty();
    const fs::path folder =
        temporary ? fs::temp_directory_path() / ("plumaris_falhas_" + std::to_string(::getpid()))
                  : fs::absolute(options.dir);
    try {
        fs::create_directories(folder);
        const int result = run_kills(options, folder);
        if (temporary && result == 0) {
            fs::remove_all(folder);
        }
        return result;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Erro: %s\n", e.what());
        return 1;
    }
}
