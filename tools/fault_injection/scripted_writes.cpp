/*
 * Fills a database with a stream of bird, pair and clutch writes that goes on until the process is
 * killed or a call throws. It points the application paths at the given folder, builds the
 * program's context there, finds or creates the marked collection, signals readiness and then
 * loops over units of work. Each round draws a kind of unit from a generator seeded by the caller,
 * sends it through the services and stores a running count. The database outlives the process, so
 * a round may pick up pairs and clutches that an earlier process left.
 */
#include "scripted_writes.h"

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/database.h"
#include "core/paths.h"
#include "models/clutch.h"
#include "models/pair.h"
#include "services/bird_service.h"
#include "services/clutch_service.h"
#include "services/collection_service.h"
#include "services/pair_service.h"

namespace plumaris::fault_injection {

namespace {

// Borrows the context, which must outlive it. The generator and both counters start afresh in each
// process; only the seed keeps one process's names apart from another's.
class Writer {
  public:
    Writer(AppContext& context, unsigned seed) : context_(context), random_(seed), seed_(seed) {}

    // One unit of work of a kind drawn at random.
    void next() {
        // Six equally likely values: the male exchange takes two of them, the other kinds one
        // each.
        switch (std::uniform_int_distribution<int>(0, 5)(random_)) {
            case 0:
                plain_bird("M");
                break;
            case 1:
                bird_with_parents();
                break;
            case 2:
                bird_with_finance();
                break;
            case 3:
            case 4:
                exchange_a_male();
                break;
            default:
                close_a_clutch();
                break;
        }
        // Written by a call of its own after the unit. The count is not read back from the
        // database, so it starts at 1 again in each process.
        context_.db->set_app_setting("injeção_contador", std::to_string(++count_));
    }

  private:
    // Seed 100003 gives "Ave 100003-1" and then "R100003-2". Processes that share a database need
    // different seeds, or names and ring numbers repeat.
    std::string unique(const std::string& prefix) {
        return prefix + std::to_string(seed_) + "-" + std::to_string(++serial_);
    }

    std::int64_t plain_bird(const std::string& sex) {
        BirdData data;
        data.name = unique("Ave ");
        data.sex = sex;
        data.ring_number = unique("R");
        return *context_.bird_service->create_bird(data).id;
    }

    // The bird and its parent link.
    void bird_with_parents() {
        // The parents are created first because their ids go into the bird's data. They are plain
        // birds without PARENTS_PREFIX, so only the young one carries the mark.
        BirdData data;
        data.name = unique(PARENTS_PREFIX);
        data.father_bird_id = plain_bird("M");
        data.mother_bird_id = plain_bird("F");
        context_.bird_service->create_bird(data);
    }

    // The bird, its purchase expense and, for one sold, its sale revenue.
    void bird_with_finance() {
        BirdData data;
        data.name = unique(FINANCE_PREFIX);
        data.origin = "Compra";
        // unique() has just raised serial_, so price and sale follow it: serial 96 gives "16.50"
        // and a sold bird, serial 95 gives "15.50" and an unsold one.
        data.purchase_price = std::to_string(10 + serial_ % 90) + ".50";
        data.purchase_date = "2024-01-10";
        if (serial_ % 2 == 0) {
            data.status = "Vendida";
            data.sale_price = "120";
            data.sale_date = "2024-06-01";
        }
        context_.bird_service->create_bird(data);
    }

    // Only pairs still active and carrying the mark; a pair that has been ended drops out, so it
    // is not exchanged twice.
    std::vector<Pair> exchange_pairs() {
        std::vector<Pair> found;
        for (auto& pair : context_.pair_service->list_pairs()) {
            if (pair.is_active == 1 && pair.notes == EXCHANGE_NOTE) {
                found.push_back(std::move(pair));
            }
        }
        return found;
    }

    // Ends a pair and starts its successor with a new male, together.
    void exchange_a_male() {
        auto pairs = exchange_pairs();
        // Until three marked pairs are active, the round adds one instead of exchanging, so a new
        // database gets its pairs before any male is replaced.
        if (pairs.size() < 3) {
            PairInput input;
            input.male_bird_id = plain_bird("M");
            input.female_bird_id = plain_bird("F");
            input.start_date = "2024-02-01";
            input.notes = EXCHANGE_NOTE;
            context_.pair_service->create_pair(input);
            return;
        }
        const Pair& pair =
            pairs[std::uniform_int_distribution<std::size_t>(0, pairs.size() - 1)(random_)];
        PairInput input;
        input.male_bird_id = plain_bird("M");
        // The female stays and only the male is new, which is what makes this update an exchange.
        input.female_bird_id = pair.female_bird_id;
        input.start_date = "2024-03-01";
        input.is_active = 1;
        input.cage_no = std::to_string(serial_ % 40);
        input.notes = EXCHANGE_NOTE;
        context_.pair_service->update_pair(*pair.id, input);
    }

    // A clutch of eight eggs, then its close, which registers its ringed young.
    void close_a_clutch() {
        auto pairs = exchange_pairs();
        // With no pair to lay, the round goes to creating one, and no clutch is written this time.
        if (pairs.empty()) {
            exchange_a_male();
            return;
        }
        const Pair& pair = pairs.front();
        // A kill between the create and the close below can leave a clutch open. Such a clutch is
        // closed before the pair gets another, and that is the whole round.
        for (const auto& clutch : context_.clutch_service->list_clutches("", *pair.id)) {
            if (clutch.is_closed != 1) {
                context_.clutch_service->close_clutch(*clutch.id);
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
            // Eggs 2 and 5 stay unhatched; the other six of the eight hatch and get a ring number.
            if (egg % 3 != 2) {
                row.hatch_date = "2024-03-19";
                row.bird_status = "Nasceu";
                row.ring_number = unique("J");
            }
            input.eggs.push_back(row);
        }
        const Clutch created = context_.clutch_service->create_clutch(input);
        context_.clutch_service->close_clutch(*created.id);
    }

    AppContext& context_;
    std::mt19937 random_;
    unsigned seed_;
    int serial_ = 0;
    int count_ = 0;
};

}  // namespace

void run_scripted_writes(const std::filesystem::path& folder, unsigned seed,
                         const std::function<void()>& ready) {
    // The order matters: app_paths() gives this folder's database only after the paths are set,
    // and the directories are made before the context opens it.
    set_app_paths(paths_for_program_dir(folder));
    ensure_directories();
    auto context = build_context(app_paths().DB_PATH);
    std::optional<std::int64_t> species;
    // An earlier process on the same database may have created the collection already, so it is
    // looked up by name and created only when absent.
    for (const auto& collection : context->collection_service->list_collections()) {
        if (collection.name == SPECIES_NAME) {
            species = collection.id;
        }
    }
    if (!species) {
        species = context->collection_service->create_collection(SPECIES_NAME).id;
    }
    context->current_collection_id = species;
    // Called after the opening work and before the first unit, so a caller that times its kill
    // from this signal hits the writes and not the start.
    ready();
    Writer writer(*context, seed);
    // No exit but an exception, which passes to the caller; this keeps the promise of
    // [[noreturn]].
    for (;;) {
        writer.next();
    }
}

}  // namespace plumaris::fault_injection
