/*
 * Builds a small register in the old table layout and fills it with a fixed set of rows, in one
 * transaction. Birds go in first, then pairs and clutches that refer to them by number, counting
 * on the ids running 1, 2, 3 in a new file.
 */
#include "older_register.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <string>

namespace plumaris::fault_injection {

void write_older_register(const std::filesystem::path& file) {
    // The file must hold none of these tables yet: CREATE TABLE fails on one that exists, and the
    // exception reaches the caller.
    SQLite::Database conn(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // Rolls back when destroyed without a commit, so an exception further down leaves no tables
    // and no rows.
    SQLite::Transaction transaction(conn);
    conn.exec(R"sql(
        CREATE TABLE collections (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE,
            species TEXT, created_at TEXT DEFAULT CURRENT_TIMESTAMP, updated_at TEXT);
        CREATE TABLE birds (id INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT UNIQUE, name TEXT,
            ring_number TEXT UNIQUE, species TEXT, mutation_visual TEXT, mutation_genetic TEXT,
            sex TEXT DEFAULT 'U', birth_date TEXT, status TEXT DEFAULT 'active', origin TEXT,
            notes TEXT, photo_original TEXT, photo_thumb TEXT,
            created_at TEXT DEFAULT CURRENT_TIMESTAMP, updated_at TEXT);
        CREATE TABLE pairs (id INTEGER PRIMARY KEY AUTOINCREMENT, male_bird_id INTEGER NOT NULL,
            female_bird_id INTEGER NOT NULL, start_date TEXT, end_date TEXT,
            is_active INTEGER DEFAULT 1, notes TEXT, created_at TEXT DEFAULT CURRENT_TIMESTAMP,
            updated_at TEXT);
        CREATE TABLE clutches (id INTEGER PRIMARY KEY AUTOINCREMENT, pair_id INTEGER NOT NULL,
            reg_number TEXT, viveiro_no TEXT, ninhada_no TEXT, lay_date TEXT,
            incubation_days INTEGER DEFAULT 18, notes TEXT,
            created_at TEXT DEFAULT CURRENT_TIMESTAMP, updated_at TEXT);
        CREATE TABLE app_meta (id INTEGER PRIMARY KEY AUTOINCREMENT, db_schema_version INTEGER,
            app_version TEXT, created_at TEXT DEFAULT CURRENT_TIMESTAMP, updated_at TEXT);
        INSERT INTO collections (name) VALUES ('Canários');
        INSERT INTO app_meta (db_schema_version, app_version) VALUES (2, '1.2.0');
    )sql");
    SQLite::Statement bird(conn, "INSERT INTO birds (name, ring_number, sex) VALUES (?, ?, ?)");
    for (int i = 1; i <= OLDER_BIRDS; ++i) {
        bird.bind(1, "Antiga " + std::to_string(i));
        bird.bind(2, "A-" + std::to_string(i));
        // Odd ids are males and even ids females, which the pairs below rely on.
        bird.bind(3, i % 2 ? "M" : "F");
        bird.exec();
        // A statement that has run must be reset before it takes new values.
        bird.reset();
    }
    SQLite::Statement pair(conn, "INSERT INTO pairs (male_bird_id, female_bird_id) VALUES (?, ?)");
    for (int i = 0; i < OLDER_PAIRS; ++i) {
        // Pair 0 joins birds 1 and 2, pair 3 birds 7 and 8. Twice OLDER_PAIRS must stay within
        // OLDER_BIRDS; no foreign key here would catch a missing bird.
        pair.bind(1, 2 * i + 1);
        pair.bind(2, 2 * i + 2);
        pair.exec();
        pair.reset();
    }
    SQLite::Statement clutch(conn, "INSERT INTO clutches (pair_id, lay_date) VALUES (?, ?)");
    for (int i = 0; i < OLDER_CLUTCHES; ++i) {
        // Six clutches over four pairs go to pairs 1, 2, 3, 4, 1, 2.
        clutch.bind(1, i % OLDER_PAIRS + 1);
        // The day has one digit after the zero, so more than nine clutches would give a malformed
        // date such as "2023-04-010".
        clutch.bind(2, "2023-04-0" + std::to_string(i + 1));
        clutch.exec();
        clutch.reset();
    }
    transaction.commit();
}

}  // namespace plumaris::fault_injection
