/*
 * Plays the child of the test: starts as the program does, tells the parent it is ready, waits for
 * its sign and then does units of work until it is killed. Writer draws each unit from a generator
 * seeded by the run, and unit() puts a begin line before the work and a done line with its key
 * after it. Rows that a unit merely needs, such as the birds of a new pair, are mostly created
 * before its begin line. Maintenance work goes to MaintenanceUnits, which shares the same output.
 */
#include "scripted_writes.h"

#include <unistd.h>

#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/instance_lock.h"
#include "domain/backup/backup_service.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/collections/collection_service.h"
#include "domain/files/export_temporary.h"
#include "domain/pairs/pair_service.h"
#include "maintenance_units.h"
#include "power_loss_vfs.h"
#include "protocol.h"
#include "store/database.h"
#include "store/models/clutch.h"
#include "store/models/pair.h"
#include "util/paths.h"

namespace plumaris::fault_injection {

namespace fs = std::filesystem;

namespace {

// One line to the parent, whole.
void say(const std::string& line) {
    const std::string text = line + "\n";
    // Goes straight to the descriptor: a line waiting in a stdio buffer would be lost with the
    // kill, and a finished unit would look unreported.
    if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("o canal para o processo pai fechou");
    }
}

// Raised inside a unit of work to roll it back without a word (Sabotage::drop_sales).
struct Dropped {};

// Keeps references to the context and the run, so both must outlive it. serial_ starts at zero in
// each child, and it is the seed in the names that sets one child's rows apart from another's.
class Writer {
  public:
    Writer(AppContext& context, const ChildRun& run)
        : context_(context),
          run_(run),
          random_(run.seed),
          maintenance_(context, run.folder, run.seed, say) {}

    // One unit of work of a kind drawn at random; the data units come more
    // often than the maintenance ones, as in a breeder's day.
    void next() {
        // Fourteen equal chances: a plain bird gets two of them, a bird with parents one, a
        // migration one, and the export the last two through default.
        switch (std::uniform_int_distribution<int>(0, 13)(random_)) {
            case 0:
            case 1:
                unit(Unit::bird, [&] { return plain_bird("M"); });
                break;
            case 2:
                unit(Unit::with_parents, [&] { return bird_with_parents(); });
                break;
            case 3:
            case 4:
                unit(Unit::with_finance, [&] { return bird_with_finance(); });
                break;
            case 5:
            case 6:
                // Not wrapped in unit() here, because the method decides which kind it will be and
                // creates its birds first. The same goes for close_a_clutch.
                exchange_a_male();
                break;
            case 7:
            case 8:
                close_a_clutch();
                break;
            case 9:
                unit(Unit::migration, [&] { return maintenance_.migrate_an_older_register(); });
                break;
            case 10:
                unit(Unit::backup, [&] { return maintenance_.back_up(); });
                break;
            case 11:
                unit(Unit::restore, [&] { return maintenance_.restore_newest(); });
                break;
            default:
                unit(Unit::export_csv, [&] { return maintenance_.export_birds(); });
                break;
        }
    }

  private:
    template <class F>
    void unit(Unit kind, F&& body) {
        // Migration and restore say a second begin line from inside the body, with the file or the
        // counts, once those are known.
        say(std::string(BEGIN) + " " + name_of(kind));
        const std::string key = body();
        // Reached only when body returned. If it throws, no done line goes out and the exception
        // ends the endless loop of the caller.
        say(std::string(DONE) + " " + name_of(kind) + " " + key);
    }

    std::string unique(const std::string& prefix) {
        // With seed 7 the first call for "R" gives "R7-1". The counter is shared by all prefixes,
        // so a plain bird uses two numbers: "Ave 7-1" and ring "R7-2".
        return prefix + std::to_string(run_.seed) + "-" + std::to_string(++serial_);
    }

    // The ring of a new bird (the unit's key).
    std::string plain_bird(const std::string& sex, std::int64_t* id = nullptr) {
        BirdData data;
        data.name = unique("Ave ");
        data.sex = sex;
        data.ring_number = unique("R");
        const Bird bird = context_.bird_service().create_bird(data);
        if (id) {
            *id = *bird.id;
        }
        return data.ring_number;
    }

    // The bird and its parent link.
    std::string bird_with_parents() {
        BirdData data;
        data.name = unique(PARENTS_PREFIX);
        data.ring_number = unique("C");
        std::int64_t father = 0;
        std::int64_t mother = 0;
        // The parents are created by calls of their own, so a kill before the last create_bird can
        // leave them without the child. Only the child's ring is reported.
        plain_bird("M", &father);
        plain_bird("F", &mother);
        data.father_bird_id = father;
        data.mother_bird_id = mother;
        context_.bird_service().create_bird(data);
        return data.ring_number;
    }

    // The bird, its purchase expense and, for one sold, its sale revenue.
    std::string bird_with_finance() {
        BirdData data;
        data.name = unique(FINANCE_PREFIX);
        data.ring_number = unique("F");
        data.origin = "Compra";
        // Between 10.50 and 99.50: with serial_ at 92 the price is "12.50".
        data.purchase_price = std::to_string(10 + serial_ % 90) + ".50";
        data.purchase_date = "2024-01-10";
        const bool sold = serial_ % 2 == 0;
        if (sold) {
            data.status = "Vendida";
            data.sale_price = "120";
            data.sale_date = "2024-06-01";
        }
        if (sold && run_.sabotage == Sabotage::drop_sales) {
            try {
                context_.db().unit_of_work([&] {
                    context_.bird_service().create_bird(data);
                    // Leaving unit_of_work by an exception undoes the bird just created, yet its
                    // ring is still returned below and reported as done.
                    throw Dropped{};
                });
            } catch (const Dropped&) {
                // The fault on purpose: nothing kept, success said all the same.
            }
        } else {
            context_.bird_service().create_bird(data);
        }
        return data.ring_number;
    }

    // Read from the register each time, not remembered, so a new child goes on with the pairs an
    // earlier one left.
    std::vector<Pair> exchange_pairs() {
        std::vector<Pair> found;
        for (auto& pair : context_.pair_service().list_pairs()) {
            // The note tells the pairs made here from any others, and ended ones are left out.
            if (pair.is_active == 1 && pair.notes == EXCHANGE_NOTE) {
                found.push_back(std::move(pair));
            }
        }
        return found;
    }

    // Ends a pair and starts its successor with a new male, together; while
    // there are fewer than three, a new pair instead.
    void exchange_a_male() {
        auto pairs = exchange_pairs();
        // The first calls on a new register build up three pairs. After that each exchange swaps
        // one active pair for another with the same note, so the number holds.
        if (pairs.size() < 3) {
            std::int64_t male = 0;
            std::int64_t female = 0;
            // Both birds are made before the unit begins: a kill here leaves loose birds, not half
            // a pair.
            std::string ring = plain_bird("M", &male);
            plain_bird("F", &female);
            unit(Unit::pair, [&] {
                PairInput input;
                input.male_bird_id = male;
                input.female_bird_id = female;
                input.start_date = "2024-02-01";
                input.notes = EXCHANGE_NOTE;
                context_.pair_service().create_pair(input);
                return ring;
            });
            return;
        }
        // A copy, since its female and id are still needed when the body below runs.
        const Pair pair =
            pairs[std::uniform_int_distribution<std::size_t>(0, pairs.size() - 1)(random_)];
        std::int64_t male = 0;
        std::string ring = plain_bird("M", &male);
        unit(Unit::exchange, [&] {
            PairInput input;
            input.male_bird_id = male;
            // The female stays and only the male is new; the changed male on an active pair is
            // what makes this an exchange.
            input.female_bird_id = pair.female_bird_id;
            input.start_date = "2024-03-01";
            input.is_active = 1;
            // From 0 to 39: with serial_ at 42 the cage is "2".
            input.cage_no = std::to_string(serial_ % 40);
            input.notes = EXCHANGE_NOTE;
            context_.pair_service().update_pair(*pair.id, input);
            return ring;
        });
    }

    // A clutch of eight eggs, then its close, which registers its ringed young.
    void close_a_clutch() {
        auto pairs = exchange_pairs();
        if (pairs.empty()) {
            // Without a pair there is nowhere to put a clutch, so this turn goes to making one.
            exchange_a_male();
            return;
        }
        const Pair& pair = pairs.front();
        for (const auto& clutch : context_.clutch_service().list_clutches("", *pair.id)) {
            // A clutch still open is one whose creation was not followed by its close, as after a
            // kill between the two. It is closed first, before a new one is made for this pair.
            if (clutch.is_closed != 1) {
                unit(Unit::clutch, [&] {
                    context_.clutch_service().close_clutch(*clutch.id);
                    return std::to_string(*clutch.id);
                });
                return;
            }
        }
        ClutchInput input;
        input.pair_id = pair.id;
        input.lay_date = "2024-03-01";
        input.notes = CLUTCH_NOTE;
        for (int egg = 0; egg < EGGS_PER_CLUTCH; ++egg) {
            EggInput row;
            row.lay_date = "2024-03-01";
            // Eggs 0, 1, 3, 4, 6 and 7 hatch with a ring of their own; 2 and 5 get just their
            // laying date. A clutch of eight so has six ringed young for the close to register.
            if (egg % 3 != 2) {
                row.hatch_date = "2024-03-19";
                row.bird_status = "Nasceu";
                row.ring_number = unique("J");
            }
            input.eggs.push_back(row);
        }
        // Created outside the unit: only the close is announced and reported. A kill in between
        // leaves an open clutch, which the loop above can pick up later.
        const Clutch created = context_.clutch_service().create_clutch(input);
        unit(Unit::clutch, [&] {
            context_.clutch_service().close_clutch(*created.id);
            return std::to_string(*created.id);
        });
    }

    AppContext& context_;
    const ChildRun& run_;
    std::mt19937 random_;
    MaintenanceUnits maintenance_;
    int serial_ = 0;
};

// Looks before it creates, so a child started again on the same register uses the collection
// already there.
std::int64_t species_of(AppContext& context) {
    for (const auto& collection : context.collection_service().list_collections()) {
        if (collection.name == SPECIES_NAME) {
            return *collection.id;
        }
    }
    return *context.collection_service().create_collection(SPECIES_NAME).id;
}

}  // namespace

fs::path exports_folder(const fs::path& folder) {
    return folder / "exportacoes";
}

fs::path migrations_folder(const fs::path& folder) {
    return folder / "migracoes";
}

fs::path restored_folder(const fs::path& folder) {
    return folder / "reposto";
}

fs::path undo_log(const fs::path& folder) {
    return folder / "corte_de_energia.log";
}

// Never returns: it ends by the kill or by an exception. The order of the start matters, as each
// step relies on the paths, the lock or the folders set up before it.
void run_scripted_writes(const ChildRun& run) {
    // Before build_context opens the database, so that it uses the wrapper. The sabotage without
    // syncs needs it too, because stop_syncing acts only inside that VFS.
    if (run.power_loss || run.sabotage == Sabotage::no_sync) {
        power_loss::install(undo_log(run.folder));
    }
    // The start of the program, less its window.
    set_app_paths(paths_for_program_dir(run.folder));
    // Held in this scope to the end, so the cleaning below never runs beside another process that
    // holds the folder.
    auto instance = take_instance_lock(app_paths());
    if (!instance) {
        throw std::runtime_error("a pasta de dados ainda está bloqueada pelo processo anterior");
    }
    ensure_directories();
    remove_interrupted_exports(app_paths());
    // The parent has checked the older registers of the previous child.
    fs::remove_all(migrations_folder(run.folder));
    auto context = build_context(app_paths().DB_PATH);
    context->backup_service().start_startup_backup();
    // The backup of the start must be over before the ready line, or the parent would look at
    // folders still changing.
    context->backup_service().wait_for_startup_backup();
    context->set_current_collection(species_of(*context));
    say(READY);
    // The parent looks at the folders as the start left them, then lets go.
    char go = 0;
    // Blocks until the parent writes. One byte is enough as the sign; a result of 0 means the
    // parent closed its end.
    if (::read(STDIN_FILENO, &go, 1) != 1) {
        throw std::runtime_error("o processo pai não deu sinal para começar");
    }
    if (run.sabotage == Sabotage::no_sync) {
        power_loss::stop_syncing();  // the register as it was opened stays; the units do not
    }
    Writer writer(*context, run);
    for (;;) {
        writer.next();
    }
}

}  // namespace plumaris::fault_injection
