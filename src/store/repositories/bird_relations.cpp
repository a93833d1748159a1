// The bird repository's relation queries: relatives, pairs, breeding history and
// the birth record.
#include "store/database.h"
#include "store/repositories/bird_repository.h"
#include "store/repositories/bird_sql.h"
#include "store/repositories/row_mapping.h"
#include "util/validation.h"

namespace plumaris {

namespace {

using bird_sql::BIRD_COLUMNS;

// Children and siblings come without a birth date first, then oldest first.
constexpr const char* RELATIVE_ORDER = " ORDER BY coalesce(b.birth_date, '') ASC, b.id ASC";

// Reads relatives; the statement selects the bird columns and the relative's parents.
std::vector<RelativeRow> read_relatives(SQLite::Statement& query) {
    // The positions of the parents' columns are looked up by name once, before the loop. SQLiteCpp
    // throws on an unknown column name, so a statement that fails to select both parents breaks
    // here even when it would return no rows.
    rows::Mapper<Bird> mapper(query, rows::bird_fields());
    const int father = query.getColumnIndex("father_bird_id");
    const int mother = query.getColumnIndex("mother_bird_id");
    std::vector<RelativeRow> out;
    while (query.executeStep()) {
        RelativeRow row;
        // The assignment through a Bird reference fills only the base part of the row; the
        // parents' ids are set afterwards from their own columns.
        static_cast<Bird&>(row) = mapper.read(query);
        rows::set_value(row.father_bird_id, query.getColumn(father));
        rows::set_value(row.mother_bird_id, query.getColumn(mother));
        out.push_back(std::move(row));
    }
    return out;
}

// The pairs of bird ?1 in species ?2 with the other bird as partner; both birds must exist.
constexpr const char* PARTNER_PAIRS =
    "FROM pairs p JOIN birds m ON m.id = p.male_bird_id JOIN birds f ON f.id = p.female_bird_id ";
// The parameters are numbered because ?1 recurs here and in each CASE of PARTNER_COLUMNS: one
// binding of the bird serves every place, whatever order the fragments are joined in. A query that
// uses these fragments must bind the bird as 1 and the species as 2.
constexpr const char* PARTNER_FILTER =
    "WHERE p.collection_id = ?2 AND (p.male_bird_id = ?1 OR p.female_bird_id = ?1) ";

// Each CASE takes the side of the pair that is not bird ?1. For a pair of male 7 and female 9,
// asking for bird 7 gives partner 9; asking for bird 9 fails the test on the male and gives
// partner 7.
constexpr const char* PARTNER_COLUMNS =
    "CASE WHEN p.male_bird_id = ?1 THEN f.id ELSE m.id END AS partner_id, "
    "CASE WHEN p.male_bird_id = ?1 THEN f.name ELSE m.name END AS partner_name, "
    "CASE WHEN p.male_bird_id = ?1 THEN f.ring_number ELSE m.ring_number END AS partner_ring, "
    "CASE WHEN p.male_bird_id = ?1 THEN f.sex ELSE m.sex END AS partner_sex";

// Active pairs first, then the latest start (pairs without one last), then the newest pair.
constexpr const char* PARTNER_ORDER =
    " ORDER BY p.is_active DESC, coalesce(p.start_date, '') DESC, p.id DESC";

}  // namespace

// A bird is a child when it names bird_id as father or as mother, so the young of all its partners
// are listed together. The species test applies to the child, not to the parent.
std::vector<RelativeRow> BirdRepository::get_children(std::int64_t bird_id,
                                                      std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement query(
            conn, std::string("SELECT ") + BIRD_COLUMNS +
                      ", bp.father_bird_id, bp.mother_bird_id FROM birds b "
                      "JOIN bird_parents bp ON bp.bird_id = b.id WHERE b.collection_id = ?2 AND "
                      "(bp.father_bird_id = ?1 OR bp.mother_bird_id = ?1)" +
                      RELATIVE_ORDER);
        query.bind(1, bird_id);
        query.bind(2, collection_id);
        return read_relatives(query);
    });
}

// Works in two steps: it reads the bird's own recorded parents, then lists the other birds of the
// species whose father and mother are both the same. A bird sharing just one parent is left out.
// With father 3 and no mother recorded, the matches are the birds that also have father 3 and no
// mother.
std::vector<RelativeRow> BirdRepository::get_siblings(std::int64_t bird_id,
                                                      std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) -> std::vector<RelativeRow> {
        SQLite::Statement own(
            conn, "SELECT father_bird_id, mother_bird_id FROM bird_parents WHERE bird_id = ?");
        own.bind(1, bird_id);
        // Without a row in bird_parents nothing is known to compare, so the list is empty. This
        // has to be told apart from a row with a null parent, which does go on to the second
        // query.
        if (!own.executeStep()) {
            return {};
        }
        std::optional<std::int64_t> father;
        std::optional<std::int64_t> mother;
        rows::set_value(father, own.getColumn(0));
        rows::set_value(mother, own.getColumn(1));

        // IS compares null with null as equal, which is the sibling rule.
        SQLite::Statement query(
            conn, std::string("SELECT ") + BIRD_COLUMNS +
                      ", bp.father_bird_id, bp.mother_bird_id FROM birds b "
                      "JOIN bird_parents bp ON bp.bird_id = b.id WHERE b.collection_id = ? AND "
                      "b.id <> ? AND bp.father_bird_id IS ? AND bp.mother_bird_id IS ?" +
                      RELATIVE_ORDER);
        query.bind(1, collection_id);
        query.bind(2, bird_id);
        // An absent parent has to be bound as null, so that IS can match the birds that lack that
        // parent too.
        rows::bind_optional(query, 3, father);
        rows::bind_optional(query, 4, mother);
        return read_relatives(query);
    });
}

// Gives one row per pair, not per partner: a bird paired twice with the same partner appears
// twice, each time with that pair's own dates.
std::vector<PartnerRow> BirdRepository::get_partners(std::int64_t bird_id,
                                                     std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement query(conn, std::string("SELECT p.id, p.start_date, p.end_date, "
                                                  "p.is_active, ") +
                                          PARTNER_COLUMNS + " " + PARTNER_PAIRS + PARTNER_FILTER +
                                          PARTNER_ORDER);
        query.bind(1, bird_id);
        query.bind(2, collection_id);
        std::vector<PartnerRow> out;
        while (query.executeStep()) {
            PartnerRow row;
            // This is the id of the pair; the other bird's id comes under the alias partner_id.
            row.id = query.getColumn("id").getInt64();
            rows::set_value(row.start_date, query.getColumn("start_date"));
            rows::set_value(row.end_date, query.getColumn("end_date"));
            rows::set_value(row.is_active, query.getColumn("is_active"));
            rows::set_value(row.partner_id, query.getColumn("partner_id"));
            rows::set_value(row.partner_name, query.getColumn("partner_name"));
            rows::set_value(row.partner_ring, query.getColumn("partner_ring"));
            rows::set_value(row.partner_sex, query.getColumn("partner_sex"));
            out.push_back(std::move(row));
        }
        return out;
    });
}

// Relies on the order of get_partners: the first row with is_active 1 belongs to the active pair
// with the latest start and, on equal starts, the highest pair id. A change to PARTNER_ORDER would
// therefore change which partner counts as current when a bird has several active pairs.
std::optional<PartnerRow> BirdRepository::get_current_partner(std::int64_t bird_id,
                                                              std::int64_t collection_id) {
    // The partner of the bird's active pair: an ended pair's partner (a bird sold,
    // dead or exchanged) is no partner now.
    for (auto& partner : get_partners(bird_id, collection_id)) {
        if (partner.is_active == 1) {
            // The list is a temporary that the range loop keeps alive until it ends, so the row
            // can be moved out of it instead of copied.
            return std::move(partner);
        }
    }
    return std::nullopt;
}

// Sums up each pair of the bird in one grouped query. The left joins keep a pair without clutches,
// with zero totals. Joining the eggs repeats a clutch once for each of its egg slots, hence
// COUNT(DISTINCT): two clutches of eight slots make sixteen joined rows but clutches_total is 2.
// The egg sums need no such care, since each egg appears in one row of its pair.
std::vector<ReproductionHistoryRow> BirdRepository::get_reproduction_history(
    std::int64_t bird_id, std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        // An egg counts as born by a hatch date that is not blank or by its status alone, so young
        // without a date are included. For last_event_date each joined row offers its hatch date,
        // else the lay date, else the pair's start, and MAX keeps the greatest as text, which is
        // the latest when dates are written year first.
        SQLite::Statement query(
            conn,
            std::string("SELECT p.id AS pair_id, p.start_date, p.end_date, p.is_active, ") +
                PARTNER_COLUMNS +
                ", COUNT(DISTINCT c.id) AS clutches_total, "
                // Every clutch stores eight egg slots; only those holding data are eggs.
                "coalesce(SUM(CASE WHEN " +
                schema::egg_is_counted("e.") +
                " THEN 1 ELSE 0 END), 0) AS eggs_total, "
                "coalesce(SUM(CASE WHEN " +
                schema::trimmed("coalesce(e.hatch_date, '')") + " <> '' OR " +
                schema::born_young_test("e.bird_status") +
                " THEN 1 ELSE 0 END), 0) AS born_total, "
                "MAX(coalesce(e.hatch_date, c.lay_date, p.start_date, '')) AS last_event_date " +
                PARTNER_PAIRS +
                "LEFT JOIN clutches c ON c.pair_id = p.id LEFT JOIN clutch_eggs e ON e.clutch_id = "
                "c.id " +
                PARTNER_FILTER + "GROUP BY p.id" + PARTNER_ORDER);
        query.bind(1, bird_id);
        query.bind(2, collection_id);
        std::vector<ReproductionHistoryRow> out;
        while (query.executeStep()) {
            ReproductionHistoryRow row;
            row.pair_id = query.getColumn("pair_id").getInt64();
            rows::set_value(row.start_date, query.getColumn("start_date"));
            rows::set_value(row.end_date, query.getColumn("end_date"));
            rows::set_value(row.is_active, query.getColumn("is_active"));
            rows::set_value(row.partner_name, query.getColumn("partner_name"));
            rows::set_value(row.partner_ring, query.getColumn("partner_ring"));
            rows::set_value(row.clutches_total, query.getColumn("clutches_total"));
            rows::set_value(row.eggs_total, query.getColumn("eggs_total"));
            rows::set_value(row.born_total, query.getColumn("born_total"));
            rows::set_value(row.last_event_date, query.getColumn("last_event_date"));
            out.push_back(std::move(row));
        }
        return out;
    });
}

// Finds the egg a bird hatched from by its ring and its recorded parents, since the query follows
// no direct link from bird to egg. The result is empty when the bird does not exist, has no ring,
// lacks either parent, or has no matching egg in a clutch of that pair.
std::optional<BirthRecord> BirdRepository::get_birth_record(std::int64_t bird_id) {
    return db_.transaction([&](SQLite::Database& conn) -> std::optional<BirthRecord> {
        SQLite::Statement ring_query(conn, "SELECT ring_number FROM birds WHERE id = ?");
        ring_query.bind(1, bird_id);
        if (!ring_query.executeStep()) {
            return std::nullopt;
        }
        // A null ring is turned into an empty string first, so that a missing ring and one that
        // cleaning leaves empty end the lookup in the same way.
        const std::string ring = validation::clean_text(
            ring_query.getColumn(0).isNull() ? std::string() : ring_query.getColumn(0).getString());
        if (ring.empty()) {
            return std::nullopt;
        }
        // The ring is not empty, so the eggs with a ring hold every match: the
        // index of their rings answers the lookup. Only an egg of the pair of the
        // bird's recorded parents is its birth: a ring typed in another pair's egg
        // links nothing.
        SQLite::Statement query(
            conn, std::string("SELECT e.clutch_id, e.egg_no, e.ring_number, e.hatch_date, "
                              "c.lay_date, c.ninhada_no, c.reg_number, p.id AS pair_id, "
                              "m.id AS father_id, m.name AS father_name, "
                              "m.ring_number AS father_ring, f.id AS mother_id, "
                              "f.name AS mother_name, f.ring_number AS mother_ring FROM ") +
                      bird_sql::BIRTH_EGGS +
                      " JOIN bird_parents bp ON bp.bird_id = ?2 AND bp.father_bird_id = "
                      "p.male_bird_id AND bp.mother_bird_id = p.female_bird_id WHERE " +
                      schema::egg_ring_matches("e.", "?1") + " ORDER BY e.id DESC LIMIT 1");
        query.bind(1, ring);
        // The bird enters through the join on bird_parents. Equality with a null is never true in
        // SQL, so a bird with only one parent recorded joins no pair and finds no egg.
        query.bind(2, bird_id);
        // If several eggs of the parents carry the ring, the descending order with LIMIT 1 has
        // already chosen the one with the highest egg id.
        if (!query.executeStep()) {
            return std::nullopt;
        }
        BirthRecord record;
        record.clutch_id = query.getColumn("clutch_id").getInt64();
        rows::set_value(record.egg_no, query.getColumn("egg_no"));
        rows::set_value(record.ring_number, query.getColumn("ring_number"));
        rows::set_value(record.hatch_date, query.getColumn("hatch_date"));
        rows::set_value(record.lay_date, query.getColumn("lay_date"));
        rows::set_value(record.ninhada_no, query.getColumn("ninhada_no"));
        rows::set_value(record.reg_number, query.getColumn("reg_number"));
        record.pair_id = query.getColumn("pair_id").getInt64();
        record.father_id = query.getColumn("father_id").getInt64();
        rows::set_value(record.father_name, query.getColumn("father_name"));
        rows::set_value(record.father_ring, query.getColumn("father_ring"));
        record.mother_id = query.getColumn("mother_id").getInt64();
        rows::set_value(record.mother_name, query.getColumn("mother_name"));
        rows::set_value(record.mother_ring, query.getColumn("mother_ring"));
        return record;
    });
}

}  // namespace plumaris
