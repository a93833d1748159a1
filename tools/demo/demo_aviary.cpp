/*
 * Builds the demo database in one transaction and returns the counts of what was written.
 * write_demo_database prepares the file and the asset paths, then hands a new context to
 * generate_demo_aviary, which can also be called directly with a context the caller already has. A
 * DemoRun carries the random stream, today's date and the running totals through the scaled build.
 * The species come first, then contacts, papers, health and files, and the optional legacy rewrite
 * comes last.
 */
#include "demo/demo_aviary.h"

#include <algorithm>
#include <stdexcept>

#include "app/app_context.h"
#include "demo/demo_collections.h"
#include "demo/demo_genotypes.h"
#include "demo/demo_health.h"
#include "demo/demo_legacy.h"
#include "demo/demo_money.h"
#include "demo/demo_papers.h"
#include "demo/demo_rings.h"
#include "demo/demo_season.h"
#include "domain/clutches/clutch_rules.h"
#include "domain/collections/collection_service.h"
#include "store/database.h"
#include "util/clock.h"
#include "util/paths.h"

namespace plumaris::demo {

namespace {

// Scales 1 to 4 give four species, and larger ones add a species per step up to the size of the
// catalogue. The catalogue must hold at least four, because std::clamp needs a lower bound that is
// not above the upper one.
int species_count(int scale) {
    const int available = static_cast<int>(species_profiles().size());
    return std::clamp(scale, 4, available);
}

// Scale 1 is a small case of its own: 10 pairs, against 60 at scale 2 and 300 at scale 10.
int pairs_per_species(int scale) {
    return scale <= 1 ? 10 : 30 * scale;
}

int money_entries_per_species(int scale) {
    return scale <= 1 ? 100 : 300 * scale;
}

// The scaled aviary's species, each with its history and money; the current
// species is left at the first one.
void add_scaled_species(DemoRun& run, AppContext& context, int scale) {
    std::optional<std::int64_t> first;
    for (int i = 0; i < species_count(scale); ++i) {
        const SpeciesProfile& species = species_profiles()[static_cast<std::size_t>(i)];
        const auto collection =
            context.collection_service().create_collection(species.collection_name);
        context.set_current_collection(*collection.id);
        first = first ? first : collection.id;

        // The build counts purchases and sales in the totals, so the difference afterwards tells
        // add_running_money how many entries this species already has. The build must also run
        // before first_day() is read.
        const int money_before = run.totals.expenses + run.totals.revenues;
        SpeciesBuilder builder(run, species);
        builder.build(pairs_per_species(scale));
        add_running_money(run, builder.first_day(), money_entries_per_species(scale),
                          run.totals.expenses + run.totals.revenues - money_before);
        ++run.totals.species;
    }
    if (first) {
        context.set_current_collection(*first);
    }
}

}  // namespace

DemoTotals generate_demo_aviary(AppContext& context, const DemoOptions& options) {
    if (options.scale < 1) {
        throw std::invalid_argument("A escala tem de ser um número inteiro maior que zero.");
    }
    DemoRun run(context, options.seed, plumaris::Day::read(clock::today_iso())->days(),
                options.scale);
    context.db().transaction([&](SQLite::Database& connection) {
        // A large aviary outgrows SQLite's default page cache long before the commit.
        connection.exec("PRAGMA cache_size = -262144");
        if (options.season_register) {
            run.totals = generate_season_register(context, SeasonShape{}, options.seed);
        } else {
            add_scaled_species(run, context, options.scale);
            add_demo_genotypes(run);
            add_demo_breeding_calendars(context);
        }
        // The first species, current again, has its papers kept.
        add_demo_bird_papers(context, add_demo_contacts(context));
        add_demo_health(context);
        add_demo_bird_files(context);
        if (options.legacy_register) {
            rewrite_as_legacy_register(connection, DemoRun::year_of(run.today));
        }
    });
    return run.totals;
}

DemoTotals write_demo_database(const std::filesystem::path& db_path, const DemoOptions& options) {
    if (std::filesystem::exists(db_path)) {
        throw std::runtime_error("O ficheiro já existe: " + db_path.string());
    }
    if (app_paths().ASSETS_DIR.empty()) {
        // A tool run outside a program directory: the founders' genotypes need the
        // genetics catalogues, read from the sources' assets.
        AppPaths paths = app_paths();
        paths.ASSETS_DIR = PLUMARIS_SOURCE_ASSETS_DIR;
        set_app_paths(paths);
    }
    auto context = build_context(db_path);
    return generate_demo_aviary(*context, options);
}

}  // namespace plumaris::demo
