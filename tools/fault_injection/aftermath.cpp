#include "aftermath.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "scripted_writes.h"

namespace plumaris::fault_injection {

namespace {

std::int64_t count(SQLite::Database& conn, const std::string& sql) {
    SQLite::Statement query(conn, sql);
    query.executeStep();
    return query.getColumn(0).getInt64();
}

// Each check: how many units are whole, and the query of the torn ones.
struct UnitCheck {
    const char* fault;  // said of every torn unit found
    std::string whole;  // counts the whole units
    std::string torn;   // lists an id per torn unit
};

std::vector<UnitCheck> unit_checks() {
    const std::string exchange = std::string("'") + EXCHANGE_NOTE + "'";
    const std::string clutch = std::string("'") + CLUTCH_NOTE + "'";
    const std::string eggs = std::to_string(EGGS_PER_CLUTCH);
    // A young bird of a clutch: the egg's ring on a bird whose parents are the pair's.
    const std::string young =
        "EXISTS (SELECT 1 FROM birds b JOIN bird_parents p ON p.bird_id = b.id "
        "WHERE b.ring_number = e.ring_number AND p.father_bird_id = pr.male_bird_id "
        "AND p.mother_bird_id = pr.female_bird_id)";
    const std::string any_young =
        "EXISTS (SELECT 1 FROM birds b WHERE b.ring_number = e.ring_number)";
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

}  // namespace

Aftermath inspect(const std::filesystem::path& db_path) {
    Aftermath result;
    result.hot_journal = std::filesystem::exists(db_path.string() + "-journal");
    SQLite::Database conn(db_path.string(), SQLite::OPEN_READWRITE);
    {
        SQLite::Statement integrity(conn, "PRAGMA integrity_check");
        while (integrity.executeStep()) {
            const std::string line = integrity.getColumn(0).getString();
            if (line != "ok") {
                result.faults.push_back("integrity_check: " + line);
            }
        }
        SQLite::Statement keys(conn, "PRAGMA foreign_key_check");
        if (keys.executeStep()) {
            result.faults.push_back("foreign_key_check: a tabela " + keys.getColumn(0).getString() +
                                    " tem chaves soltas");
        }
    }
    if (!result.faults.empty()) {
        return result;  // the units cannot be trusted on a damaged file
    }
    std::vector<int> whole;
    for (const auto& check : unit_checks()) {
        whole.push_back(static_cast<int>(count(conn, check.whole)));
        SQLite::Statement torn(conn, check.torn);
        if (torn.executeStep()) {
            result.faults.push_back(std::string(check.fault) + " (id " +
                                    torn.getColumn(0).getString() + ")");
        }
    }
    result.exchanges = whole[0];
    result.closed_clutches = whole[1] - whole[3];
    result.young = whole[2];
    result.open_clutches = whole[3];
    result.birds_with_parents = whole[4];
    result.birds_with_finance = whole[5];
    return result;
}

}  // namespace plumaris::fault_injection
