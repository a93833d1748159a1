// plumaris_demo DB [--scale N | --season] [--legacy]: writes a demo aviary into a new
// database file; with --season the register at the height of the breeding season
// instead, with --legacy as another program would have kept it.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "demo/demo_aviary.h"

namespace {

int usage() {
    std::fprintf(stderr, "Uso: plumaris_demo BASE_DE_DADOS [--scale N | --season] [--legacy]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    plumaris::demo::DemoOptions options;
    std::string db_path;
    bool scaled = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            try {
                options.scale = std::stoi(argv[++i]);
                scaled = true;
            } catch (const std::exception&) {
                return usage();
            }
        } else if (std::strcmp(argv[i], "--season") == 0) {
            options.season_register = true;
        } else if (std::strcmp(argv[i], "--legacy") == 0) {
            options.legacy_register = true;
        } else if (db_path.empty() && argv[i][0] != '-') {
            db_path = argv[i];
        } else {
            return usage();
        }
    }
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
        std::fprintf(stderr, "Erro: %s\n", e.what());
        return 1;
    }
}
