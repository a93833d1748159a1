/*
 * Creates the tables and rows of an older database in one SQL script, as a starting point for
 * tests that bring such a file up to date. The rows form a small linked set: one collection, two
 * birds, the pair they make and its clutch, plus expenses and revenues that point at bird 1. The
 * generated finance entries are repeated on purpose, next to ordinary ones that have no source.
 * app_meta records schema version 2.
 */
#pragma once

#include <SQLiteCpp/Database.h>

// A database as an older version of the program left it: no species, no cage
// numbers, no unique index on the sources of generated finance entries, and bird
// 1's purchase expense written three times (ids 1, 2 and 4) and its sale revenue
// twice (ids 1 and 3), which that index refuses.
namespace plumaris::testing {

// Needs a connection to a database without these tables, because the CREATE statements have no IF
// NOT EXISTS and fail on a table that is already there. The script opens no transaction of its
// own, so unless the caller has one open, the statements before a failing one stay in effect.
inline void create_older_database(SQLite::Database& conn) {
    // The ids are never written out: in new tables they count from 1, so Kiwi is bird 1, Lima bird
    // 2 and Caturras collection 1, and later rows rely on that order. Birds inserted without a
    // status get 'active'. The repeated expenses have amounts 30, 30 and 35 and the repeated
    // revenues 80 and 90, so a test can tell which copy was kept. Expense 3 and revenue 2 have a
    // NULL source, which a SQLite unique index does not count as a repeat.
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
        CREATE TABLE expenses (id INTEGER PRIMARY KEY AUTOINCREMENT,
            collection_id INTEGER NOT NULL REFERENCES collections(id),
            expense_date TEXT NOT NULL, category TEXT NOT NULL, description TEXT,
            amount REAL NOT NULL DEFAULT 0, related_bird_id INTEGER, source_type TEXT,
            source_id INTEGER, notes TEXT, created_at TEXT DEFAULT CURRENT_TIMESTAMP,
            updated_at TEXT);
        CREATE TABLE revenues (id INTEGER PRIMARY KEY AUTOINCREMENT,
            collection_id INTEGER NOT NULL REFERENCES collections(id),
            revenue_date TEXT NOT NULL, category TEXT NOT NULL, description TEXT,
            amount REAL NOT NULL DEFAULT 0, related_bird_id INTEGER, source_type TEXT,
            source_id INTEGER, notes TEXT, created_at TEXT DEFAULT CURRENT_TIMESTAMP,
            updated_at TEXT);
        INSERT INTO app_meta (db_schema_version, app_version) VALUES (2, '1.2.0');
        INSERT INTO collections (name) VALUES ('Caturras');
        INSERT INTO birds (name, sex) VALUES ('Kiwi', 'M'), ('Lima', 'F');
        INSERT INTO pairs (male_bird_id, female_bird_id) VALUES (1, 2);
        INSERT INTO clutches (pair_id) VALUES (1);
        INSERT INTO expenses (collection_id, expense_date, category, amount, related_bird_id,
            source_type, source_id) VALUES
            (1, '2023-01-05', 'Compra de aves', 30, 1, 'bird_purchase', 1),
            (1, '2023-01-05', 'Compra de aves', 30, 1, 'bird_purchase', 1),
            (1, '2023-02-01', 'Alimentação', 12, NULL, NULL, NULL),
            (1, '2023-01-06', 'Compra de aves', 35, 1, 'bird_purchase', 1);
        INSERT INTO revenues (collection_id, revenue_date, category, amount, related_bird_id,
            source_type, source_id) VALUES
            (1, '2023-06-01', 'Venda de aves', 80, 1, 'bird_sale', 1),
            (1, '2023-06-02', 'Venda de aves', 10, NULL, NULL, NULL),
            (1, '2023-06-03', 'Venda de aves', 90, 1, 'bird_sale', 1);
    )sql");
}

}  // namespace plumaris::testing
