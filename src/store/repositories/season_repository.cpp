/*
 * Stores and reads the season's data: a breeding calendar and a stock minimum for each species,
 * batches of rings, the rings in use and the recent young. Each public method does its work inside
 * one db_.transaction call and hands back plain values built from the rows. The two SELECT
 * constants fix the column order that batch_of and calendar_of read by position, so text and
 * reader change together. Searches on rings and archived birds take their SQL from the schema
 * functions that also define the indexes, which lets SQLite match the two.
 */
#include "store/repositories/season_repository.h"

#include "store/database.h"
#include "store/repositories/row_reader.h"
#include "store/schema.h"
#include "util/clock.h"

namespace plumaris {

namespace {

// getDouble() turns NULL into 0.0, so the null test is what keeps an unknown measure apart from a
// real zero.
std::optional<double> optional_real(const SQLite::Column& column) {
    if (column.isNull()) {
        return std::nullopt;
    }
    return column.getDouble();
}

// Empty text is stored as NULL, through the one-argument bind. getString() reads NULL back as
// empty text, so the value survives the round trip.
void bind_text_or_null(SQLite::Statement& statement, int index, const std::string& value) {
    if (value.empty()) {
        statement.bind(index);
    } else {
        statement.bind(index, value);
    }
}

// batch_of reads these ten columns by position, 0 to 9. The trailing space lets callers append
// their WHERE directly.
constexpr const char* SELECT_BATCH =
    "SELECT id, collection_id, year, diameter_mm, prefix, first_number, last_number, colour, "
    "supplier, bought_on FROM ring_batches ";

RingBatch batch_of(SQLite::Statement& query) {
    RingBatch batch;
    batch.id = query.getColumn(0).getInt64();
    batch.collection_id = query.getColumn(1).getInt64();
    batch.year = query.getColumn(2).getInt();
    batch.diameter_mm = optional_real(query.getColumn(3));
    batch.prefix = query.getColumn(4).getString();
    batch.first_number = query.getColumn(5).getInt64();
    batch.last_number = query.getColumn(6).getInt64();
    batch.colour = query.getColumn(7).getString();
    batch.supplier = query.getColumn(8).getString();
    batch.bought_on = query.getColumn(9).getString();
    return batch;
}

// Takes the open connection rather than starting a transaction, so that create_batch and
// update_batch can read their row back inside their own.
std::optional<RingBatch> read_batch(SQLite::Database& conn, std::int64_t batch_id) {
    SQLite::Statement query(conn, std::string(SELECT_BATCH) + "WHERE id = ?");
    query.bind(1, batch_id);
    if (!query.executeStep()) {
        return std::nullopt;
    }
    return batch_of(query);
}

// The batch's columns from ?1 on, in the order of the insert.
void bind_batch(SQLite::Statement& statement, const RingBatch& batch) {
    statement.bind(1, batch.collection_id);
    statement.bind(2, batch.year);
    // An absent diameter goes in as NULL and comes back absent through optional_real.
    if (batch.diameter_mm) {
        statement.bind(3, *batch.diameter_mm);
    } else {
        statement.bind(3);
    }
    // The prefix is bound as text even when empty, because its column is NOT NULL and
    // bind_text_or_null would make the write fail.
    statement.bind(4, batch.prefix);
    statement.bind(5, batch.first_number);
    statement.bind(6, batch.last_number);
    bind_text_or_null(statement, 7, batch.colour);
    bind_text_or_null(statement, 8, batch.supplier);
    bind_text_or_null(statement, 9, batch.bought_on);
    // Fills updated_at with the time of the write. It takes ?10, so a statement with more
    // parameters, such as the update's id, goes on from ?11.
    statement.bind(10, clock::local_iso_timestamp());
}

// The first text after every text that starts with the key: the key with its
// last byte raised (a key of bytes 0xFF alone has no such text).
std::optional<std::string> after_prefix(std::string key) {
    // A last byte of 0xFF cannot be raised without wrapping to 0, so it is dropped and the byte
    // before it is raised: the bytes 41 FF end at 42.
    while (!key.empty() && static_cast<unsigned char>(key.back()) == 0xFF) {
        key.pop_back();
    }
    if (key.empty()) {
        return std::nullopt;
    }
    // The sum is done on the unsigned value, so bytes from 0x80 up keep their order. "PT9" gives
    // "PT:", as ':' follows '9', and every text starting with "PT9" sorts below it.
    key.back() = static_cast<char>(static_cast<unsigned char>(key.back()) + 1);
    return key;
}

}  // namespace

namespace {

// calendar_of reads these columns by position, 0 to 5.
constexpr const char* SELECT_CALENDAR =
    "SELECT collection_id, scientific_name, incubation_days, ring_from_day, ring_to_day, "
    "weaning_day FROM breeding_calendars ";

BreedingCalendar calendar_of(SQLite::Statement& query) {
    BreedingCalendar calendar;
    calendar.collection_id = query.getColumn(0).getInt64();
    calendar.scientific_name = query.getColumn(1).getString();
    calendar.incubation_days = query.getColumn(2).getInt();
    calendar.ring_from_day = query.getColumn(3).getInt();
    calendar.ring_to_day = query.getColumn(4).getInt();
    calendar.weaning_day = query.getColumn(5).getInt();
    return calendar;
}

}  // namespace

std::optional<BreedingCalendar> SeasonRepository::calendar(std::int64_t collection_id) {
    // The return type is spelled out because the two returns, nullopt and a calendar, would
    // otherwise deduce different types.
    return db_.transaction([&](SQLite::Database& conn) -> std::optional<BreedingCalendar> {
        SQLite::Statement query(conn, std::string(SELECT_CALENDAR) + "WHERE collection_id = ?");
        query.bind(1, collection_id);
        if (!query.executeStep()) {
            return std::nullopt;
        }
        return calendar_of(query);
    });
}

std::vector<BreedingCalendar> SeasonRepository::calendars() {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement query(conn, std::string(SELECT_CALENDAR) + "ORDER BY collection_id");
        std::vector<BreedingCalendar> found;
        while (query.executeStep()) {
            found.push_back(calendar_of(query));
        }
        return found;
    });
}

void SeasonRepository::save_calendar(const BreedingCalendar& calendar) {
    db_.transaction([&](SQLite::Database& conn) {
        // collection_id is the primary key, so a second save for a species meets the conflict and
        // overwrites the other fields of its row; excluded names the values just offered.
        SQLite::Statement upsert(
            conn,
            "INSERT INTO breeding_calendars (collection_id, scientific_name, incubation_days, "
            "ring_from_day, ring_to_day, weaning_day, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (collection_id) DO UPDATE SET scientific_name = excluded.scientific_name, "
            "incubation_days = excluded.incubation_days, ring_from_day = excluded.ring_from_day, "
            "ring_to_day = excluded.ring_to_day, weaning_day = excluded.weaning_day, "
            "updated_at = excluded.updated_at");
        upsert.bind(1, calendar.collection_id);
        bind_text_or_null(upsert, 2, calendar.scientific_name);
        upsert.bind(3, calendar.incubation_days);
        upsert.bind(4, calendar.ring_from_day);
        upsert.bind(5, calendar.ring_to_day);
        upsert.bind(6, calendar.weaning_day);
        upsert.bind(7, clock::local_iso_timestamp());
        upsert.exec();
    });
}

std::string SeasonRepository::most_common_bird_species(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        // Grouping on the trimmed text counts "X" and "X " as one species, though differences of
        // case stay apart. NULL and blank species fail the <> '' test. Equal counts go to the text
        // that sorts first, so the answer is stable.
        SQLite::Statement query(conn, "SELECT " + schema::trimmed("species") +
                                          " AS s FROM birds WHERE collection_id = ? AND s <> '' "
                                          "GROUP BY s ORDER BY COUNT(*) DESC, s LIMIT 1");
        query.bind(1, collection_id);
        return query.executeStep() ? query.getColumn(0).getString() : std::string();
    });
}

std::vector<RingBatch> SeasonRepository::batches(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        // The id settles batches of the same year and first number, which keeps the list in the
        // same order on every read.
        SQLite::Statement query(
            conn, std::string(SELECT_BATCH) +
                      "WHERE collection_id = ? ORDER BY year DESC, first_number ASC, id ASC");
        query.bind(1, collection_id);
        std::vector<RingBatch> found;
        while (query.executeStep()) {
            found.push_back(batch_of(query));
        }
        return found;
    });
}

std::optional<RingBatch> SeasonRepository::batch(std::int64_t batch_id) {
    return db_.transaction([&](SQLite::Database& conn) { return read_batch(conn, batch_id); });
}

// Any id in the given batch is ignored; the returned one carries the id the database assigned.
RingBatch SeasonRepository::create_batch(const RingBatch& batch) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(
            conn,
            "INSERT INTO ring_batches (collection_id, year, diameter_mm, prefix, first_number, "
            "last_number, colour, supplier, bought_on, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?)");
        bind_batch(insert, batch);
        insert.exec();
        // The row id must be taken before another insert on this connection replaces it. The row
        // exists within this transaction, so the optional holds a value.
        return *read_batch(conn, conn.getLastInsertRowid());
    });
}

RingBatch SeasonRepository::update_batch(const RingBatch& batch) {
    return db_.transaction([&](SQLite::Database& conn) {
        // The numbers ?1 to ?10 follow bind_batch, and the id of the row comes after them as ?11.
        SQLite::Statement update(
            conn,
            "UPDATE ring_batches SET collection_id = ?1, year = ?2, diameter_mm = ?3, prefix = ?4, "
            "first_number = ?5, last_number = ?6, colour = ?7, supplier = ?8, bought_on = ?9, "
            "updated_at = ?10 WHERE id = ?11");
        bind_batch(update, batch);
        update.bind(11, batch.id.value_or(0));
        update.exec();
        return *read_batch(conn, batch.id.value_or(0));
    });
}

// An id that no batch has deletes nothing and raises no error.
void SeasonRepository::delete_batch(std::int64_t batch_id) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement remove(conn, "DELETE FROM ring_batches WHERE id = ?");
        remove.bind(1, batch_id);
        remove.exec();
    });
}

std::vector<std::string> SeasonRepository::rings_starting_with(
    const std::vector<std::string>& keys) {
    // Holds the rings as typed, not their keys. A ring can appear more than once, when a bird and
    // an egg both hold it or when one given key starts with another.
    std::vector<std::string> rings;
    // Each key a range of the indexes of the rings' keys, so the read never
    // scans the register's birds and eggs.
    const std::string bird_key = schema::ring_key_sql("ring_number");
    // The key expression has to be the one idx_birds_ring_batch_key is built on, or SQLite cannot
    // use that index. The key "PT24" reads from "PT24" up to but not including "PT25", which finds
    // a ring typed "pt 24 001".
    const std::string bird_read =
        "SELECT ring_number FROM birds WHERE " + bird_key + " >= ?1 AND " + bird_key + " < ?2";
    // The ring_given test repeats the WHERE of idx_clutch_eggs_ring_batch_key; SQLite uses a
    // partial index only when the query's own conditions imply that WHERE.
    const std::string egg_read = "SELECT ring_number FROM clutch_eggs WHERE " +
                                 schema::egg_ring_given("") + " AND " + bird_key + " >= ?1 AND " +
                                 bird_key + " < ?2";
    db_.transaction([&](SQLite::Database& conn) {
        for (const std::string& key : keys) {
            const auto end = after_prefix(key);
            // Every text starts with an empty key, and a key of 0xFF bytes has no upper end, so
            // neither gives a range to read.
            if (key.empty() || !end) {
                continue;
            }
            for (const std::string* sql : {&bird_read, &egg_read}) {
                rows::RowReader reader(conn, *sql);
                reader.bind(1, key);
                reader.bind(2, *end);
                while (reader.step()) {
                    rings.emplace_back(reader.text(0));
                }
            }
        }
    });
    return rings;
}

std::optional<int> SeasonRepository::ring_stock_minimum(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) -> std::optional<int> {
        SQLite::Statement query(
            conn, "SELECT minimum_free FROM ring_stock_alerts WHERE collection_id = ?");
        query.bind(1, collection_id);
        if (!query.executeStep()) {
            return std::nullopt;
        }
        return query.getColumn(0).getInt();
    });
}

void SeasonRepository::save_ring_stock_minimum(std::int64_t collection_id,
                                               std::optional<int> minimum) {
    db_.transaction([&](SQLite::Database& conn) {
        // No minimum is kept as no row, since minimum_free is NOT NULL. A saved 0 is therefore
        // different from none set.
        if (!minimum) {
            SQLite::Statement remove(conn, "DELETE FROM ring_stock_alerts WHERE collection_id = ?");
            remove.bind(1, collection_id);
            remove.exec();
            return;
        }
        SQLite::Statement upsert(conn,
                                 "INSERT INTO ring_stock_alerts (collection_id, minimum_free) "
                                 "VALUES (?, ?) ON CONFLICT (collection_id) DO UPDATE SET "
                                 "minimum_free = excluded.minimum_free");
        upsert.bind(1, collection_id);
        upsert.bind(2, *minimum);
        upsert.exec();
    });
}

std::vector<SeasonYoung> SeasonRepository::young_since(std::optional<std::int64_t> collection_id,
                                                       const std::string& since) {
    std::vector<SeasonYoung> young;
    // Every species is collection_id >= 0, so one text serves both reads.
    const std::string species_test = collection_id ? " = ?" : " >= ?";
    // Species 3 reads "= 3" and no species reads ">= 0". A row whose collection_id is NULL passes
    // neither test.
    const std::int64_t species = collection_id.value_or(0);
    db_.transaction([&](SQLite::Database& conn) {
        const std::string hatch = schema::trimmed("e.hatch_date");
        // Dates are compared as text, which follows the calendar only for year-first dates. IS NOT
        // 1 also keeps clutches whose is_closed is NULL, which <> 1 would drop. The LEFT JOINs
        // keep the chick when a parent's row is not found, with an empty name on that side of the
        // ×. The last column tells whether a bird of the same species already carries the egg's
        // ring.
        rows::RowReader eggs(
            conn,
            "SELECT c.collection_id, c.id, e.egg_no, coalesce(m.name, '') || ' × ' || "
            "coalesce(f.name, ''), " +
                hatch + ", " + schema::trimmed("coalesce(e.ring_number, '')") +
                // lower() on both sides, as the index of the species' rings holds them.
                ", coalesce(e.bird_status, ''), e.ring_number > '' AND EXISTS (SELECT 1 FROM "
                "birds b WHERE b.collection_id = c.collection_id AND lower(b.ring_number) = "
                "lower(e.ring_number)) FROM clutch_eggs e JOIN clutches c ON c.id = e.clutch_id "
                "JOIN pairs p ON p.id = "
                "c.pair_id LEFT JOIN birds m ON m.id = p.male_bird_id LEFT JOIN birds f ON f.id = "
                "p.female_bird_id WHERE c.collection_id" +
                species_test + " AND c.is_closed IS NOT 1 AND e.hatch_date >= ? AND lower(" +
                schema::trimmed("coalesce(e.bird_status, '')") + ") <> 'morreu' ORDER BY " + hatch +
                ", c.id, e.egg_no");
        // Unnumbered parameters count in the order of the text: the species test comes before the
        // date.
        eggs.bind(1, species);
        eggs.bind(2, since);
        while (eggs.step()) {
            SeasonYoung chick;
            chick.source = SeasonYoung::Source::egg;
            chick.collection_id = eggs.int64(0);
            // For an egg this is the clutch's id; together with egg_no it names one egg, as the
            // table holds that pair unique.
            chick.id = eggs.int64(1);
            chick.egg_no = eggs.integer(2);
            eggs.read_text(3, chick.name);
            eggs.read_text(4, chick.hatch_date);
            eggs.read_text(5, chick.ring_number);
            eggs.read_text(6, chick.status);
            chick.registered = eggs.integer(7) != 0;
            young.push_back(std::move(chick));
        }
        const std::string birth = schema::trimmed("birth_date");
        // These rows follow all the eggs, so the result is ordered by date within each source and
        // not across the two. A chick already entered as a bird can appear twice, once as an egg
        // with registered set and once here.
        rows::RowReader birds(conn, "SELECT collection_id, id, coalesce(name, ''), " + birth +
                                        ", " + schema::trimmed("coalesce(ring_number, '')") +
                                        ", coalesce(status, '') FROM birds WHERE collection_id" +
                                        species_test + " AND birth_date >= ? AND " +
                                        schema::archived_status_test("status") + " = 0 ORDER BY " +
                                        birth + ", id");
        birds.bind(1, species);
        birds.bind(2, since);
        while (birds.step()) {
            SeasonYoung bird;
            bird.source = SeasonYoung::Source::bird;
            bird.collection_id = birds.int64(0);
            bird.id = birds.int64(1);
            birds.read_text(2, bird.name);
            // For a bird, hatch_date carries its birth date.
            birds.read_text(3, bird.hatch_date);
            birds.read_text(4, bird.ring_number);
            birds.read_text(5, bird.status);
            young.push_back(std::move(bird));
        }
    });
    return young;
}

}  // namespace plumaris
