/*
 * Loads the rows behind cage cards and the movement book, with one joined statement for each. Both
 * methods bind the species id, step through the result and fill a new record in place at the end
 * of the list. Values are taken by column position, not by name, so the order of a SELECT list and
 * the numbers in the loop below it must change together. Left joins keep a pair or bird in the
 * result when related rows are absent, and the missing texts then read as empty.
 */
#include "store/repositories/register_repository.h"

#include "store/database.h"
#include "store/repositories/bird_sql.h"
#include "store/repositories/row_mapping.h"
#include "store/repositories/row_reader.h"
#include "store/schema.h"

namespace plumaris {

namespace {

// Takes four neighbouring columns starting at first, in the order name, ring, visual mutation,
// genetic mutation. Both birds in the SELECT must keep that order.
void read_bird(const rows::RowReader& row, int first, CardBird& bird) {
    row.read_text(first, bird.name);
    row.read_text(first + 1, bird.ring_number);
    row.read_text(first + 2, bird.mutation_visual);
    row.read_text(first + 3, bird.mutation_genetic);
}

}  // namespace

// A null is_active counts as inactive through coalesce. Columns 0 to 2 belong to the pair, 3 to 6
// to the male and 7 to 10 to the female, which is why read_bird starts at 3 and then at 7.
std::vector<CageCardRow> RegisterRepository::active_pairs_with_birds(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        rows::RowReader select(
            conn,
            "SELECT p.id, p.cage_no, p.start_date, "
            "m.name, m.ring_number, m.mutation_visual, m.mutation_genetic, "
            "f.name, f.ring_number, f.mutation_visual, f.mutation_genetic "
            "FROM pairs p LEFT JOIN birds m ON m.id = p.male_bird_id "
            "LEFT JOIN birds f ON f.id = p.female_bird_id "
            "WHERE p.collection_id = ?1 AND coalesce(p.is_active, 0) = 1 ORDER BY p.id");
        select.bind(1, collection_id);
        std::vector<CageCardRow> pairs;
        while (select.step()) {
            CageCardRow& pair = pairs.emplace_back();
            pair.pair_id = select.int64(0);
            select.read_text(1, pair.cage_no);
            select.read_text(2, pair.start_date);
            read_bird(select, 3, pair.male);
            read_bird(select, 7, pair.female);
        }
        return pairs;
    });
}

// The subquery yields at most one egg id, so several eggs with the same ring do not repeat the
// bird: of matching eggs 12 and 30, only 30 is joined. Without a match the id is null, and the egg
// and clutch columns are null too. The contacts table is joined twice, as a bird's seller and
// buyer can differ.
std::vector<RegisterBirdRow> RegisterRepository::birds_with_birth_eggs(std::int64_t collection_id) {
    // The birth egg as get_birth_record finds it: the latest egg, of any species,
    // whose ring is the bird's trimmed ring, of a clutch of the pair of its
    // recorded parents (schema::young_eggs_of), read through the index of the
    // eggs' rings. Foreign keys keep every egg's clutch, pair and birds in place.
    const std::string sql =
        "SELECT b.id, b.ring_number, b.species, b.cites_name, b.sex, b.status, b.origin, "
        "b.birth_date, b.purchase_date, b.purchase_price, b.sale_date, b.sale_price, "
        "b.created_at, b.updated_at, e.id, e.hatch_date, e.clutch_id, c.pair_id, "
        "seller.name, seller.breeder_number, buyer.name, buyer.breeder_number, lp.origin_code, "
        "lp.document_number, lp.microchip, lp.entry_date, lp.exit_date, lp.exit_destination, "
        "coalesce(lp.escaped, 0) "
        "FROM birds b LEFT JOIN bird_parents bp ON bp.bird_id = b.id "
        "LEFT JOIN bird_papers lp ON lp.bird_id = b.id "
        "LEFT JOIN contacts seller ON seller.id = lp.seller_contact_id "
        "LEFT JOIN contacts buyer ON buyer.id = lp.buyer_contact_id "
        "LEFT JOIN clutch_eggs e ON e.id = (SELECT ye.id FROM " +
        schema::young_eggs_of(schema::trimmed("b.ring_number"), "bp.father_bird_id",
                              "bp.mother_bird_id") +
        " ORDER BY ye.id DESC LIMIT 1) LEFT JOIN clutches c ON c.id = e.clutch_id "
        "WHERE b.collection_id = ?1 ORDER BY b.id";
    return db_.transaction([&](SQLite::Database& conn) {
        rows::RowReader select(conn, sql);
        select.bind(1, collection_id);
        std::vector<RegisterBirdRow> birds;
        while (select.step()) {
            RegisterBirdRow& bird = birds.emplace_back();
            bird.id = select.int64(0);
            select.read_text(1, bird.ring_number);
            select.read_text(2, bird.species);
            select.read_text(3, bird.cites_name);
            select.read_text(4, bird.sex);
            select.read_text(5, bird.status);
            select.read_text(6, bird.origin);
            select.read_text(7, bird.birth_date);
            select.read_text(8, bird.purchase_date);
            // The prices are optional, so a null stays absent and can be told apart from a
            // recorded price of 0.
            rows::set_value(bird.purchase_price, select, 9);
            select.read_text(10, bird.sale_date);
            rows::set_value(bird.sale_price, select, 11);
            select.read_text(12, bird.created_at);
            select.read_text(13, bird.updated_at);
            // Column 14 is the joined egg's id, so it is null exactly when no birth egg was found;
            // a missing hatch date alone does not clear the flag.
            bird.from_clutch = !select.is_null(14);
            select.read_text(15, bird.hatch_date);
            // 0 stands for no clutch here and for no pair on the next line, matching the defaults
            // of the record.
            bird.clutch_id = select.is_null(16) ? 0 : select.int64(16);
            bird.pair_id = select.is_null(17) ? 0 : select.int64(17);
            select.read_text(18, bird.seller_name);
            select.read_text(19, bird.seller_number);
            select.read_text(20, bird.buyer_name);
            select.read_text(21, bird.buyer_number);
            select.read_text(22, bird.origin_code);
            select.read_text(23, bird.document_number);
            select.read_text(24, bird.microchip);
            select.read_text(25, bird.entry_date);
            select.read_text(26, bird.exit_date);
            select.read_text(27, bird.exit_destination);
            // The query turns a null into 0, so a bird without a bird_papers row reads as not
            // escaped.
            bird.escaped = select.integer(28) != 0;
        }
        return birds;
    });
}

}  // namespace plumaris
