// plumaris_demo DB [--scale N | --season] [--legacy]: writes a demo aviary into a new
// database file; with --season the register at the height of the breeding season
// instead, with --legacy as another program would have kept it. --help says so.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "demo/demo_aviary.h"

namespace {

constexpr const char* USAGE =
    "Uso: plumaris_demo BASE_DE_DADOS [--scale N | --season] [--legacy]\n";

// Returns 2 for a wrong command line, so a caller can tell it from the 1 of a run that failed.
int usage() {
    std::fprintf(stderr, "%sMais informação: plumaris_demo --help\n", USAGE);
    return 2;
}

// Goes to standard output and returns 0, since asking for help is no error.
int help() {
    std::printf(
        "%s"
        "\n"
        "Escreve um aviário de demonstração num ficheiro de base de dados novo (recusa um "
        "ficheiro que já exista),\n"
        "através dos serviços do programa, numa só transação, a partir de uma semente fixa e "
        "com datas a partir de hoje.\n"
        "\n"
        "Opções:\n"
        "  --scale N   o aviário N vezes maior (N a partir de 1; 1 por omissão: algumas centenas "
        "de aves;\n"
        "              10: dez espécies de 4 100 a 5 900 aves, 300 casais e cerca de 1 700 "
        "posturas cada)\n"
        "  --season    em vez dele, o registo no auge da época de criação: dez espécies de 2 000 "
        "aves,\n"
        "              300 casais (200 ativos), 625 posturas abertas com os ovos por verificar e "
        "cinco anos\n"
        "              de dinheiro (não se junta a --scale)\n"
        "  --legacy    guardado como outro programa guarda o mesmo registo: textos vazios onde "
        "este não\n"
        "              guarda nada, os estados de versões antigas e o dinheiro espalhado por vinte "
        "anos\n"
        "  -h, --help  mostra esta ajuda e termina\n",
        USAGE);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A pass of its own, so that help wins wherever it stands, even after an option that the
    // second pass would refuse.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return help();
        }
    }
    if (argc < 2) {
        return usage();
    }
    plumaris::demo::DemoOptions options;
    std::string db_path;
    bool scaled = false;
    for (int i = 1; i < argc; ++i) {
        // Without a value after it, --scale matches no branch and ends in usage().
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            try {
                // Text that is no number, or one too large for an int, throws and ends in usage();
                // zero and negative numbers get through here and are refused after the loop.
                options.scale = std::stoi(argv[++i]);
                // Remembers that the option was given, which the value cannot tell when it equals
                // the default.
                scaled = true;
            } catch (const std::exception&) {
                return usage();
            }
        } else if (std::strcmp(argv[i], "--season") == 0) {
            options.season_register = true;
        } else if (std::strcmp(argv[i], "--legacy") == 0) {
            options.legacy_register = true;
        } else if (db_path.empty() && argv[i][0] != '-') {
            // Only the first plain argument is the path; a second one, or an unknown option, falls
            // through to usage().
            db_path = argv[i];
        } else {
            return usage();
        }
    }
    // Tested after the loop so that the order of the arguments does not matter. --legacy goes with
    // either form, but --scale and --season exclude each other.
    if (db_path.empty() || options.scale < 1 || (scaled && options.season_register)) {
        return usage();
    }
    try {
        const auto totals = plumaris::demo::write_demo_database(db_path, options);
        std::printf(
            "Aviário de demonstração criado em %s: %d espécies, %d aves, %d casais, %d posturas, "
            "%d despesas, %d receitas.\n",
            db_path.c_str(), totals.species, totals.birds, totals.pairs, totals.clutches,
            totals.expenses, totals.revenues);
        return 0;
    } catch (const std::exception& e) {
        // Whatever the generation throws ends here as a message and exit code 1.
        std::fprintf(stderr, "Erro: %s\n", e.what());
        return 1;
    }
}
