// plumaris_fault_injection [--kills N] [--seed S] [--max-delay-ms M] [--dir FOLDER]
//                          [--power-loss] [--sabotage drop-sales|no-sync]
//
// Runs units of work through the program's own services in a child process that
// starts as the program does, kills it without warning at a random moment, and
// checks what it left: the database passes integrity_check and foreign_key_check,
// every unit the child reported committed over its pipe is there, no unit is
// there in part, and the files that migrations, backups, restores and exports
// move are whole in their old or their new form. With --power-loss the kill is a
// power cut: what SQLite had not synced is dropped first. Then starts the next
// child on the same folder, until N kills; requires progress (as many units
// committed as kills). Exits non-zero at the first fault. --sabotage builds a
// fault in on purpose, to show that the checks catch it.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <random>
#include <string>

#include "aftermath.h"
#include "child_process.h"
#include "ledger.h"
#include "power_loss_vfs.h"
#include "protocol.h"
#include "scripted_writes.h"
#include "store/database.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;
using namespace plumaris;
using namespace plumaris::fault_injection;

struct Options {
    int kills = 200;
    unsigned seed = 1;
    int max_delay_ms = 80;
    fs::path dir;
    bool power_loss = false;
    Sabotage sabotage = Sabotage::none;
};

int usage() {
    std::fprintf(stderr,
                 "Uso: plumaris_fault_injection [--kills N] [--seed S] [--max-delay-ms M] "
                 "[--dir PASTA] [--power-loss] [--sabotage drop-sales|no-sync]\n");
    return 2;
}

const char* sabotage_name(Sabotage sabotage) {
    switch (sabotage) {
        case Sabotage::drop_sales:
            return "drop-sales";
        case Sabotage::no_sync:
            return "no-sync";
        case Sabotage::none:
            break;
    }
    return "none";
}

bool sabotage_named(const std::string& name, Sabotage& sabotage) {
    for (Sabotage s : {Sabotage::none, Sabotage::drop_sales, Sabotage::no_sync}) {
        if (name == sabotage_name(s)) {
            sabotage = s;
            return true;
        }
    }
    return false;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--power-loss") {
            options.power_loss = true;
            continue;
        }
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
            } else if (flag != "--sabotage" || !sabotage_named(value, options.sabotage)) {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return options.kills > 0 && options.max_delay_ms > 0;
}

int run_child(int argc, char** argv) {
    ChildRun run;
    run.folder = argv[2];
    run.seed = static_cast<unsigned>(std::stoul(argv[3]));
    run.power_loss = argc > 4 && std::strcmp(argv[4], "1") == 0;
    if (argc > 5) {
        sabotage_named(argv[5], run.sabotage);
    }
    try {
        run_scripted_writes(run);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "O processo de escrita parou com um erro: %s\n", e.what());
        return 3;
    }
}

bool report_faults(int kill, const std::vector<std::string>& faults, const fs::path& folder) {
    for (const auto& fault : faults) {
        std::fprintf(stderr, "Interrupção %d: %s\n", kill, fault.c_str());
    }
    if (!faults.empty()) {
        std::fprintf(stderr, "O registo ficou em %s\n", folder.c_str());
    }
    return !faults.empty();
}

struct Figures {
    int hot_journals = 0;
    int dropped_writes = 0;
    int archives = 0;
    int migrations = 0;
    int migrations_old = 0;
    int restores = 0;
    int exports = 0;
};

void print_figures(const Options& options, double seconds, const Figures& figures,
                   const Ledger& ledger, const Aftermath& last) {
    std::printf(
        "%d interrupções%s em %.1f s (%d a meio de uma transação de escrita%s): depois "
        "de cada uma a base passou integrity_check e foreign_key_check, as %zu unidades "
        "relatadas como gravadas estavam todas lá e nenhuma outra a meio.\n",
        options.kills, options.power_loss ? " com corte de energia" : "", seconds,
        figures.hot_journals,
        options.power_loss ? (", " + std::to_string(figures.dropped_writes) +
                              " escritas por sincronizar "
                              "perdidas")
                                 .c_str()
                           : "",
        ledger.done_total());
    std::printf("Interrupções a meio de cada unidade, e unidades gravadas:\n");
    for (int k = 0; k < UNIT_KINDS; ++k) {
        const auto kind = static_cast<Unit>(k);
        std::printf("  %-11s %5d a meio, %6zu gravadas\n", name_of(kind), ledger.kills_inside(kind),
                    ledger.done(kind).size());
    }
    std::printf("  entre unidades: %d\n", ledger.kills_between_units());
    std::printf(
        "Inteiras no fim: %d trocas de macho, %d posturas fechadas com %d filhos (%d "
        "abertas), %d aves com pais, %d aves com despesa ou receita. Verificados: %d "
        "backups validados, %d registos antigos (%d ainda por migrar, inteiros), %d vezes "
        "o registo reposto, %d vezes a exportação.\n",
        last.exchanges, last.closed_clutches, last.young, last.open_clutches,
        last.birds_with_parents, last.birds_with_finance, figures.archives, figures.migrations,
        figures.migrations_old, figures.restores, figures.exports);
}

int run_kills(const Options& options, const fs::path& folder) {
    set_app_paths(paths_for_program_dir(folder));
    std::mt19937 random(options.seed);
    std::uniform_int_distribution<int> delay_us(0, options.max_delay_ms * 1000);
    const auto started = std::chrono::steady_clock::now();
    Ledger ledger;
    Figures figures;
    Aftermath last;
    for (int kill = 1; kill <= options.kills; ++kill) {
        ChildProcess child(own_executable(),
                           {"--child", folder.string(),
                            std::to_string(options.seed * 100000u + static_cast<unsigned>(kill)),
                            options.power_loss ? "1" : "0", sabotage_name(options.sabotage)});
        if (child.read_line() != READY) {
            std::fprintf(stderr, "Interrupção %d: o processo de escrita não arrancou.\n", kill);
            return 1;
        }
        if (report_faults(kill, leftovers_after_start(folder), folder)) {
            return 1;
        }
        child.send(GO);
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::microseconds(delay_us(random));
        for (const auto& line : child.lines_until(deadline)) {
            ledger.take(line);
        }
        if (!child.kill_hard()) {
            std::fprintf(stderr, "Interrupção %d: o processo de escrita terminou sozinho.\n", kill);
            return 1;
        }
        for (const auto& line : child.remaining_lines()) {
            ledger.take(line);
        }
        ledger.killed();
        if (options.power_loss || options.sabotage == Sabotage::no_sync) {
            figures.dropped_writes += power_loss::revert(undo_log(folder));
        }
        last = inspect(folder, ledger);
        figures.hot_journals += last.hot_journal ? 1 : 0;
        figures.archives += last.archives_validated;
        figures.migrations += last.migrations_checked;
        figures.migrations_old += last.migrations_found_whole_old;
        figures.restores += last.restores_checked;
        figures.exports += last.exports_checked;
        if (report_faults(kill, last.faults, folder)) {
            return 1;
        }
    }
    // A run in which the children hardly committed anything proves nothing.
    if (ledger.done_total() < static_cast<std::size_t>(options.kills)) {
        std::fprintf(stderr,
                     "Só %zu unidades de trabalho gravadas em %d interrupções: o processo de "
                     "escrita não avançou o bastante para a verificação valer (aumenta "
                     "--max-delay-ms).\n",
                     ledger.done_total(), options.kills);
        return 1;
    }
    // And the program itself opens what is left, as its next start would.
    DatabaseManager(paths_for_program_dir(folder).DB_PATH).initialize();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    print_figures(options, seconds, figures, ledger, last);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
        return run_child(argc, argv);
    }
    Options options;
    if (!parse(argc, argv, options)) {
        return usage();
    }
    // A child that died before it read its "vai" must end the run with a message,
    // not with the parent killed by the pipe.
    std::signal(SIGPIPE, SIG_IGN);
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
