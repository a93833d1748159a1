/*
 * Judges what a program folder holds after the scripted writes. The database goes through SQLite's
 * own checks, then through queries for units that are only half there, and last against the ledger
 * of units reported as committed. Further checks look at migrations, backups, the restored
 * register and the export. All of them add to one Aftermath, faults as texts and whole units as
 * counts, and inspect() turns an exception in one check into a fault so that the next ones still
 * run.
 */
#include "aftermath.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <unordered_set>

#include "maintenance_checks.h"
#include "scripted_writes.h"
#include "util/paths.h"

namespace plumaris::fault_injection {

namespace {

// Meant for queries that give exactly one row, as COUNT without GROUP BY does even on an empty
// table, so the result of the step needs no test.
std::int64_t count(SQLite::Database& conn, const std::string& sql) {
    SQLite::Statement query(conn, sql);
    query.executeStep();
    return query.getColumn(0).getInt64();
}

// Adds the quotes but escapes nothing, so the text must hold no apostrophe.
std::string quoted(const char* text) {
    return std::string("'") + text + "'";
}

// Each check: how many units are whole, and the query of the torn ones.
struct UnitCheck {
    const char* fault;  // said of every torn unit found
    std::string whole;  // counts the whole units
    std::string torn;   // lists an id per torn unit
};

// The order is a contract: check_database reads the whole counts by position, 0 to 5. A new check
// belongs at the end, or those indexes must move with it.
std::vector<UnitCheck> unit_checks() {
    const std::string exchange = quoted(EXCHANGE_NOTE);
    const std::string clutch = quoted(CLUTCH_NOTE);
    const std::string eggs = std::to_string(EGGS_PER_CLUTCH);
    // A young bird of a clutch: the egg's ring on a bird whose parents are the pair's.
    const std::string young =
        "EXISTS (SELECT 1 FROM birds b JOIN bird_parents p ON p.bird_id = b.id "
        "WHERE b.ring_number = e.ring_number AND p.father_bird_id = pr.male_bird_id "
        "AND p.mother_bird_id = pr.female_bird_id)";
    // Looser than young, with no look at the parents: for an open clutch even a bird written
    // without its parents is already a sign of a half-done closing.
    const std::string any_young =
        "EXISTS (SELECT 1 FROM birds b WHERE b.ring_number = e.ring_number)";
    // An exchange ends one pair and starts another, so each female must have exactly one active
    // pair, and her inactive ones count the exchanges made: three pairs with one active are two
    // exchanges. For the money, (sale_price IS NOT NULL) is 1 or 0 in SQLite, so a sold bird needs
    // exactly one revenue and an unsold one none. The last check has nothing to count and only
    // looks for entries whose bird is gone.
    return {
        {"uma fêmea de troca sem casal ativo, ou com mais do que um",
         "SELECT COUNT(*) FROM pairs WHERE notes = " + exchange + " AND is_active = 0",
         "SELECT female_bird_id FROM pairs WHERE notes = " + exchange +
             " GROUP BY female_bird_id HAVING SUM(is_active = 1) <> 1"},
        {"uma postura sem os seus oito ovos",
         "SELECT COUNT(*) FROM clutches WHERE notes = " + clutch,
         "SELECT c.id FROM clutches c WHERE c.notes = " + clutch +
             " AND (SELECT COUNT(*) FROM clutch_eggs e WHERE e.clutch_id = c.id) <> " + eggs},
        {"uma postura fechada sem todos os seus filhos, com os pais",
         "SELECT COUNT(*) FROM clutch_eggs e JOIN clutches c ON c.id = e.clutch_id JOIN pairs pr "
         "ON pr.id = c.pair_id WHERE c.notes = " +
             clutch + " AND c.is_closed = 1 AND coalesce(e.ring_number, '') <> '' AND " + young,
         "SELECT DISTINCT c.id FROM clutches c JOIN pairs pr ON pr.id = c.pair_id JOIN clutch_eggs "
         "e ON e.clutch_id = c.id WHERE c.notes = " +
             clutch + " AND c.is_closed = 1 AND coalesce(e.ring_number, '') <> '' AND NOT " +
             young},
        {"uma postura aberta cujos filhos já existem",
         "SELECT COUNT(*) FROM clutches WHERE notes = " + clutch + " AND is_closed = 0",
         "SELECT DISTINCT c.id FROM clutches c JOIN clutch_eggs e ON e.clutch_id = c.id WHERE "
         "c.notes = " +
             clutch + " AND c.is_closed = 0 AND coalesce(e.ring_number, '') <> '' AND " +
             any_young},
        {"uma ave criada com pais sem a ligação aos pais",
         std::string("SELECT COUNT(*) FROM birds b JOIN bird_parents p ON p.bird_id = b.id "
                     "WHERE b.name LIKE '") +
             PARENTS_PREFIX + "%'",
         std::string("SELECT b.id FROM birds b WHERE b.name LIKE '") + PARENTS_PREFIX +
             "%' AND NOT EXISTS (SELECT 1 FROM bird_parents p WHERE p.bird_id = b.id AND "
             "p.father_bird_id IS NOT NULL AND p.mother_bird_id IS NOT NULL)"},
        {"uma ave comprada (ou vendida) sem a sua despesa (ou receita), ou com mais do que uma",
         std::string("SELECT COUNT(*) FROM birds WHERE name LIKE '") + FINANCE_PREFIX + "%'",
         std::string("SELECT b.id FROM birds b WHERE b.name LIKE '") + FINANCE_PREFIX +
             "%' AND ((SELECT COUNT(*) FROM expenses x WHERE x.source_type = 'bird_purchase' "
             "AND x.source_id = b.id AND x.amount = b.purchase_price) <> 1 OR "
             "(SELECT COUNT(*) FROM revenues r WHERE r.source_type = 'bird_sale' AND "
             "r.source_id = b.id) <> (b.sale_price IS NOT NULL))"},
        {"uma despesa ou receita automática sem a sua ave", "SELECT 0",
         "SELECT id FROM expenses WHERE source_type = 'bird_purchase' AND source_id NOT IN "
         "(SELECT id FROM birds) UNION ALL SELECT id FROM revenues WHERE source_type = "
         "'bird_sale' AND source_id NOT IN (SELECT id FROM birds)"},
    };
}

// For each kind the register holds: the keys of the units of that kind that
// are there whole enough to be found (the torn checks say the rest).
const char* present_keys_sql(Unit kind) {
    // The keys must have the form the ledger uses for that kind: the bird's ring, the male's ring
    // for pairs, the id as text for clutches.
    switch (kind) {
        case Unit::bird:
            return "SELECT ring_number FROM birds WHERE ring_number IS NOT NULL";
        case Unit::with_parents:
            return "SELECT b.ring_number FROM birds b JOIN bird_parents p ON p.bird_id = b.id "
                   "WHERE p.father_bird_id IS NOT NULL AND p.mother_bird_id IS NOT NULL";
        case Unit::with_finance:
            return "SELECT b.ring_number FROM birds b WHERE EXISTS (SELECT 1 FROM expenses x WHERE "
                   "x.source_type = 'bird_purchase' AND x.source_id = b.id)";
        case Unit::pair:
        case Unit::exchange:
            // Active and ended pairs both count, since a later exchange may have ended a pair that
            // was reported earlier.
            return "SELECT b.ring_number FROM pairs p JOIN birds b ON b.id = p.male_bird_id";
        case Unit::clutch:
            // Only closed clutches count, so one that was reported but is still open comes out as
            // missing.
            return "SELECT CAST(id AS TEXT) FROM clutches WHERE is_closed = 1";
        default:
            // Tells check_reported_units to skip the kind.
            return nullptr;
    }
}

// Every unit a child reported committed is there.
void check_reported_units(SQLite::Database& conn, const Ledger& ledger, Aftermath& result) {
    // Relies on the values of Unit running from 0 to UNIT_KINDS - 1 without gaps.
    for (int k = 0; k < UNIT_KINDS; ++k) {
        const auto kind = static_cast<Unit>(k);
        const char* sql = present_keys_sql(kind);
        if (!sql || ledger.done(kind).empty()) {
            continue;
        }
        std::unordered_set<std::string> present;
        SQLite::Statement keys(conn, sql);
        while (keys.executeStep()) {
            present.insert(keys.getColumn(0).getString());
        }
        int missing = 0;
        std::string first;
        for (const auto& key : ledger.done(kind)) {
            // Compared in one direction only. A key that is present but not in the ledger is no
            // fault here, as a child can stop between the commit and its report.
            if (!present.count(key)) {
                first = first.empty() ? key : first;
                ++missing;
            }
        }
        // One fault per kind, with the number missing and the first key as a lead, keeps the
        // report short when many are lost.
        if (missing > 0) {
            result.faults.push_back(std::to_string(missing) + " unidade(s) \"" + name_of(kind) +
                                    "\" relatada(s) como gravada(s) não está(ão) na base de "
                                    "dados (a primeira: " +
                                    first + ")");
        }
    }
}

void check_database(const std::filesystem::path& db_path, const Ledger& ledger, Aftermath& result) {
    // Must be read before the database is opened: SQLite rolls a hot journal back at the first
    // read and then removes it. That rollback writes to the file, which is why the connection is
    // read-write.
    result.hot_journal = std::filesystem::exists(db_path.string() + "-journal");
    SQLite::Database conn(db_path.string(), SQLite::OPEN_READWRITE);
    {
        SQLite::Statement integrity(conn, "PRAGMA integrity_check");
        // A sound file gives the single row "ok"; otherwise there is a row for each problem, and
        // each becomes a fault.
        while (integrity.executeStep()) {
            const std::string line = integrity.getColumn(0).getString();
            if (line != "ok") {
                result.faults.push_back("integrity_check: " + line);
            }
        }
        SQLite::Statement keys(conn, "PRAGMA foreign_key_check");
        // Every row is a broken reference, so no row means all is well; the first one is enough to
        // name a table.
        if (keys.executeStep()) {
            result.faults.push_back("foreign_key_check: a tabela " + keys.getColumn(0).getString() +
                                    " tem chaves soltas");
        }
    }
    if (!result.faults.empty()) {
        return;  // the units cannot be trusted on a damaged file
    }
    std::vector<int> whole;
    for (const auto& check : unit_checks()) {
        whole.push_back(static_cast<int>(count(conn, check.whole)));
        SQLite::Statement torn(conn, check.torn);
        // Only the first torn unit of each check is reported, as an example to look up.
        if (torn.executeStep()) {
            result.faults.push_back(std::string(check.fault) + " (id " +
                                    torn.getColumn(0).getString() + ")");
        }
    }
    check_reported_units(conn, ledger, result);
    result.exchanges = whole[0];
    // Position 1 counts all scripted clutches and position 3 the open ones, so 40 and 3 give 37
    // closed.
    result.closed_clutches = whole[1] - whole[3];
    result.young = whole[2];
    result.open_clutches = whole[3];
    result.birds_with_parents = whole[4];
    result.birds_with_finance = whole[5];
}

}  // namespace

Aftermath inspect(const std::filesystem::path& folder, Ledger& ledger) {
    Aftermath result;
    // A file that cannot even be read (its tables gone with the writes a power
    // cut took) is a fault like any other.
    const auto checked = [&](const char* what, const auto& check) {
        // Faults and counts written before the exception stay in the result.
        try {
            check();
        } catch (const std::exception& e) {
            result.faults.push_back(std::string(what) + " não pôde ser lido: " + e.what());
        }
    };
    // Has to come first: check_database takes any fault already in the result as damage to its own
    // file and returns before looking at the units.
    checked("o registo",
            [&] { check_database(paths_for_program_dir(folder).DB_PATH, ledger, result); });
    checked("um registo antigo", [&] { check_migrations(folder, ledger, result); });
    checked("a pasta dos backups", [&] { check_backups(folder, ledger, result); });
    checked("o registo reposto", [&] { check_restored(folder, ledger, result); });
    checked("a exportação", [&] { check_export(folder, result); });
    return result;
}

}  // namespace plumaris::fault_injection
