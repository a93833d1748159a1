/*
 * Turns rows of `bird_files` into BirdFile records and back, each method doing its work inside one
 * db_.transaction call. The reads share one column list and one row reader, which must stay in
 * step. Only rows are handled here; the photo or document on disk is left to the caller.
 */
#include "store/repositories/bird_file_repository.h"

#include <SQLiteCpp/Statement.h>

#include "store/database.h"
#include "store/repositories/row_mapping.h"

namespace plumaris {

namespace {

// read_file picks these by position, counted from 0 (document_date is 6), so a change of order
// must be made there too.
constexpr const char* COLUMNS =
    "id, bird_id, kind, file_name, original_name, document_type, document_date, note, "
    "created_at";

// Turns a null column into an empty string, since BirdFile's texts cannot express null.
std::string text(SQLite::Statement& query, int column) {
    const SQLite::Column value = query.getColumn(column);
    return value.isNull() ? std::string() : value.getString();
}

BirdFile read_file(SQLite::Statement& query) {
    BirdFile file;
    file.id = query.getColumn(0).getInt64();
    file.bird_id = query.getColumn(1).getInt64();
    file.kind = text(query, 2);
    file.file_name = text(query, 3);
    file.original_name = text(query, 4);
    file.document_type = text(query, 5);
    file.document_date = text(query, 6);
    file.note = text(query, 7);
    file.created_at = text(query, 8);
    return file;
}

}  // namespace

// The id and created_at passed in are ignored; the row is read back so the result holds what the
// table stored.
BirdFile BirdFileRepository::create(BirdFile file) {
    return db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement insert(
            conn,
            "INSERT INTO bird_files (bird_id, kind, file_name, original_name, document_type, "
            "document_date, note) VALUES (?, ?, ?, ?, ?, ?, ?)");
        insert.bind(1, file.bird_id);
        insert.bind(2, file.kind);
        insert.bind(3, file.file_name);
        insert.bind(4, file.original_name);
        insert.bind(5, file.document_type);
        rows::bind_text_or_null(insert, 6, file.document_date);
        insert.bind(7, file.note);
        insert.exec();
        SQLite::Statement query(conn,
                                std::string("SELECT ") + COLUMNS + " FROM bird_files WHERE id = ?");
        // Asked of the same connection straight after the insert, so it is the new row's id.
        query.bind(1, conn.getLastInsertRowid());
        query.executeStep();
        return read_file(query);
    });
}

std::optional<BirdFile> BirdFileRepository::get_by_id(std::int64_t file_id) {
    // The return type is spelled out because nullopt and BirdFile would deduce differently.
    return db_.transaction([&](SQLite::Database& conn) -> std::optional<BirdFile> {
        SQLite::Statement query(conn,
                                std::string("SELECT ") + COLUMNS + " FROM bird_files WHERE id = ?");
        query.bind(1, file_id);
        if (!query.executeStep()) {
            return std::nullopt;
        }
        return read_file(query);
    });
}

std::vector<BirdFile> BirdFileRepository::list_for_bird(std::int64_t bird_id) {
    return db_.transaction([&](SQLite::Database& conn) {
        // The comparison gives 0 or 1, so documents sort last: photo 6, photo 7, then document 5.
        SQLite::Statement query(conn, std::string("SELECT ") + COLUMNS +
                                          " FROM bird_files WHERE bird_id = ? "
                                          "ORDER BY kind = 'document', id");
        query.bind(1, bird_id);
        std::vector<BirdFile> files;
        while (query.executeStep()) {
            files.push_back(read_file(query));
        }
        return files;
    });
}

// An id with no row deletes nothing and raises no error.
void BirdFileRepository::remove(std::int64_t file_id) {
    db_.transaction([&](SQLite::Database& conn) {
        SQLite::Statement remove(conn, "DELETE FROM bird_files WHERE id = ?");
        remove.bind(1, file_id);
        remove.exec();
    });
}

}  // namespace plumaris
