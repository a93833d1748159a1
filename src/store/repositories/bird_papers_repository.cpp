/*
 * Reads and writes two tables: the legal papers of each bird, keyed by bird, and the CITES annex
 * of each species, keyed by collection. Every method prepares its statement on the connection that
 * db_.transaction hands it and finishes with it before the call returns. The two writers are
 * upserts that stamp updated_at from the local clock. The helpers at the top carry the null
 * convention both ways, so a field saved as empty also reads back as empty.
 */
#include "store/repositories/bird_papers_repository.h"

#include <SQLiteCpp/Statement.h>

#include "store/database.h"
#include "util/clock.h"

namespace plumaris {

namespace {

// A null column and a stored empty string both come out as an empty string, so a caller cannot
// tell them apart.
std::string text_at(SQLite::Statement& query, int column) {
    const SQLite::Column value = query.getColumn(column);
    return value.isNull() ? std::string() : value.getString();
}

std::optional<std::int64_t> id_at(SQLite::Statement& query, int column) {
    const SQLite::Column value = query.getColumn(column);
    return value.isNull() ? std::nullopt : std::optional<std::int64_t>(value.getInt64());
}

// Empty texts and absent ids are stored as null, as the other records store them.
void bind_text(SQLite::Statement& statement, int index, const std::string& text) {
    if (text.empty()) {
        statement.bind(index);
    } else {
        statement.bind(index, text);
    }
}

void bind_id(SQLite::Statement& statement, int index, const std::optional<std::int64_t>& id) {
    if (id) {
        statement.bind(index, *id);
    } else {
        statement.bind(index);
    }
}

}  // namespace

std::optional<BirdPapers> BirdPapersRepository::get(std::int64_t bird_id) {
    return db_.transaction([&](SQLite::Database& conn) -> std::optional<BirdPapers> {
        SQLite::Statement query(
            conn,
            "SELECT bird_id, seller_contact_id, buyer_contact_id, origin_code, document_number, "
            "microchip, entry_date, exit_date, exit_destination, escaped FROM bird_papers "
            "WHERE bird_id = ?");
        query.bind(1, bird_id);
        // A bird without a row gives no value, unlike a bird whose row holds only nulls, which
        // gives papers with empty fields.
        if (!query.executeStep()) {
            return std::nullopt;
        }
        BirdPapers papers;
        // Columns count from 0 in the order of the SELECT list, while bound parameters count from
        // 1; a column added in the middle shifts every read after it.
        papers.bird_id = query.getColumn(0).getInt64();
        papers.seller_contact_id = id_at(query, 1);
        papers.buyer_contact_id = id_at(query, 2);
        papers.origin_code = text_at(query, 3);
        papers.document_number = text_at(query, 4);
        papers.microchip = text_at(query, 5);
        papers.entry_date = text_at(query, 6);
        papers.exit_date = text_at(query, 7);
        papers.exit_destination = text_at(query, 8);
        // SQLite converts a null to 0 when it is read as an integer, so a null flag means not
        // escaped.
        papers.escaped = query.getColumn(9).getInt() != 0;
        return papers;
    });
}

void BirdPapersRepository::save(const BirdPapers& papers) {
    db_.transaction([&](SQLite::Database& conn) {
        // A conflict on bird_id updates the row in place instead of failing. All columns but the
        // key come from excluded, the row offered for insertion, so a field left empty in papers
        // clears the stored value.
        SQLite::Statement upsert(
            conn,
            "INSERT INTO bird_papers (bird_id, seller_contact_id, buyer_contact_id, origin_code, "
            "document_number, microchip, entry_date, exit_date, exit_destination, escaped, "
            "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (bird_id) DO UPDATE "
            "SET seller_contact_id = excluded.seller_contact_id, buyer_contact_id = "
            "excluded.buyer_contact_id, origin_code = excluded.origin_code, document_number = "
            "excluded.document_number, microchip = excluded.microchip, entry_date = "
            "excluded.entry_date, exit_date = excluded.exit_date, exit_destination = "
            "excluded.exit_destination, escaped = excluded.escaped, updated_at = "
            "excluded.updated_at");
        upsert.bind(1, papers.bird_id);
        bind_id(upsert, 2, papers.seller_contact_id);
        bind_id(upsert, 3, papers.buyer_contact_id);
        bind_text(upsert, 4, papers.origin_code);
        bind_text(upsert, 5, papers.document_number);
        bind_text(upsert, 6, papers.microchip);
        bind_text(upsert, 7, papers.entry_date);
        bind_text(upsert, 8, papers.exit_date);
        bind_text(upsert, 9, papers.exit_destination);
        upsert.bind(10, papers.escaped ? 1 : 0);
        upsert.bind(11, clock::local_iso_timestamp());
        upsert.exec();
    });
}

std::optional<std::int64_t> BirdPapersRepository::bird_with_microchip(
    const std::string& microchip) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement query(conn, "SELECT bird_id FROM bird_papers WHERE microchip = ?");
        // The text is bound as given, even when empty. Since save stores an empty microchip as
        // null, and null equals nothing in SQL, an empty argument finds none of the rows save
        // wrote without a chip.
        query.bind(1, microchip);
        return query.executeStep() ? std::optional<std::int64_t>(query.getColumn(0).getInt64())
                                   : std::nullopt;
    });
}

std::string BirdPapersRepository::species_annex(std::int64_t collection_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement query(conn,
                                "SELECT cites_annex FROM species_papers WHERE collection_id = ?");
        query.bind(1, collection_id);
        // A species without a row and one whose annex is null both give an empty string.
        return query.executeStep() ? text_at(query, 0) : std::string();
    });
}

void BirdPapersRepository::set_species_annex(std::int64_t collection_id, const std::string& annex) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement upsert(
            conn,
            "INSERT INTO species_papers (collection_id, cites_annex, updated_at) VALUES (?, ?, ?) "
            "ON CONFLICT (collection_id) DO UPDATE SET cites_annex = excluded.cites_annex, "
            "updated_at = excluded.updated_at");
        upsert.bind(1, collection_id);
        // Clearing an annex keeps the row: the empty text becomes null and updated_at still moves.
        bind_text(upsert, 2, annex);
        upsert.bind(3, clock::local_iso_timestamp());
        upsert.exec();
    });
}

}  // namespace plumaris
