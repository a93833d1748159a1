/*
 * Keeps the database's tables, later columns and indexes as lists and applies them to a
 * connection, and builds the SQL fragments that queries share with those indexes. Tables have to
 * exist before columns are added to them, and the columns and the merging of duplicate entries
 * have to come before the indexes, which name those columns and demand unique sources. The listed
 * steps can be run again on an up-to-date database without changing it. Schema changes and data
 * repairs go through migration_step with the kind of step and the object concerned. An index on an
 * expression serves only queries that use the same expression, so both sides take it from the
 * functions here.
 */
#include "store/schema.h"

#include <SQLiteCpp/Statement.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "store/models/vocabulary.h"
#include "util/utf8.h"

namespace plumaris::schema {

namespace {

// IF NOT EXISTS leaves a table that is already there exactly as it is. A column added to one of
// these texts therefore reaches new databases only; existing ones need an entry in MIGRATIONS as
// well. Each text must begin with the exact words table_created_by skips.
constexpr const char* TABLES[] = {
    R"sql(CREATE TABLE IF NOT EXISTS collections (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        name TEXT NOT NULL UNIQUE,
        species TEXT,
        created_at TEXT DEFAULT CURRENT_TIMESTAMP,
        updated_at TEXT
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS birds (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        uuid TEXT UNIQUE,
        collection_id INTEGER REFERENCES collections(id),
        name TEXT,
        ring_number TEXT UNIQUE,
        species TEXT,
        mutation_visual TEXT,
        mutation_genetic TEXT,
        sex TEXT CHECK (sex IN ('M', 'F', 'U')) DEFAULT 'U',
        birth_date TEXT,
        status TEXT DEFAULT 'active',
        origin TEXT,
        purchase_price REAL,
        purchase_date TEXT,
        sale_price REAL,
        sale_date TEXT,
        notes TEXT,
        cage_no TEXT,
        cites_name TEXT,
        photo_original TEXT,
        photo_thumb TEXT,
        created_at TEXT DEFAULT CURRENT_TIMESTAMP,
        updated_at TEXT
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS bird_parents (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        bird_id INTEGER NOT NULL UNIQUE REFERENCES birds(id) ON DELETE CASCADE,
        father_bird_id INTEGER REFERENCES birds(id),
        mother_bird_id INTEGER REFERENCES birds(id),
        created_at TEXT DEFAULT CURRENT_TIMESTAMP
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS pairs (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        collection_id INTEGER REFERENCES collections(id),
        male_bird_id INTEGER NOT NULL REFERENCES birds(id),
        female_bird_id INTEGER NOT NULL REFERENCES birds(id),
        start_date TEXT,
        end_date TEXT,
        is_active INTEGER DEFAULT 1,
        cage_no TEXT,
        notes TEXT,
        created_at TEXT DEFAULT CURRENT_TIMESTAMP,
        updated_at TEXT
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS clutches (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        collection_id INTEGER REFERENCES collections(id),
        pair_id INTEGER NOT NULL REFERENCES pairs(id),
        reg_number TEXT,
        viveiro_no TEXT,
        ninhada_no TEXT,
        lay_date TEXT,
        incubation_days INTEGER DEFAULT 18,
        is_closed INTEGER DEFAULT 0,
        notes TEXT,
        created_at TEXT DEFAULT CURRENT_TIMESTAMP,
        updated_at TEXT
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS clutch_eggs (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        clutch_id INTEGER NOT NULL REFERENCES clutches(id) ON DELETE CASCADE,
        egg_no INTEGER NOT NULL,
        lay_date TEXT,
        incubation_start TEXT,
        expected_hatch_date TEXT,
        hatch_date TEXT,
        ring_number TEXT,
        sex TEXT CHECK (sex IN ('M', 'F', 'U')) DEFAULT 'U',
        egg_status TEXT,
        bird_status TEXT,
        notes TEXT,
        created_at TEXT DEFAULT CURRENT_TIMESTAMP,
        updated_at TEXT,
        UNIQUE (clutch_id, egg_no)
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS app_meta (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        db_schema_version INTEGER,
        app_version TEXT,
        created_at TEXT DEFAULT CURRENT_TIMESTAMP,
        updated_at TEXT
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS expenses (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        collection_id INTEGER NOT NULL REFERENCES collections(id),
        expense_date TEXT NOT NULL,
        category TEXT NOT NULL,
        description TEXT,
        amount REAL NOT NULL DEFAULT 0,
        related_bird_id INTEGER REFERENCES birds(id) ON DELETE SET NULL,
        source_type TEXT,
        source_id INTEGER,
        notes TEXT,
        created_at TEXT DEFAULT CURRENT_TIMESTAMP,
        updated_at TEXT
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS revenues (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        collection_id INTEGER NOT NULL REFERENCES collections(id),
        revenue_date TEXT NOT NULL,
        category TEXT NOT NULL,
        description TEXT,
        amount REAL NOT NULL DEFAULT 0,
        related_bird_id INTEGER REFERENCES birds(id) ON DELETE SET NULL,
        source_type TEXT,
        source_id INTEGER,
        notes TEXT,
        created_at TEXT DEFAULT CURRENT_TIMESTAMP,
        updated_at TEXT
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS breeder_info (
        id INTEGER PRIMARY KEY CHECK (id = 1),
        name TEXT,
        nif TEXT,
        bi_cc TEXT,
        phone TEXT,
        address TEXT,
        postal_code TEXT,
        locality TEXT,
        email TEXT,
        district TEXT,
        cites_number TEXT,
        excel_template_path TEXT,
        updated_at TEXT,
        breeder_number TEXT,
        vet_authority_number TEXT,
        licence_number TEXT,
        licence_expiry TEXT
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS app_settings (
        key TEXT PRIMARY KEY,
        value TEXT,
        updated_at TEXT DEFAULT CURRENT_TIMESTAMP
    ))sql",
    // A bird's colour genes as the breeder set them: a row in bird_genotypes, even
    // with no states (a bird known to show and carry nothing), tells them apart
    // from a bird whose genes nobody set (whose young's are read from its parents).
    R"sql(CREATE TABLE IF NOT EXISTS bird_genotypes (
        bird_id INTEGER PRIMARY KEY REFERENCES birds(id) ON DELETE CASCADE,
        updated_at TEXT
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS bird_genotype_states (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        bird_id INTEGER NOT NULL REFERENCES bird_genotypes(bird_id) ON DELETE CASCADE,
        mutation TEXT NOT NULL,
        status TEXT NOT NULL CHECK (status IN ('visual', 'carrier', 'possible_carrier')),
        factor TEXT NOT NULL DEFAULT 'single' CHECK (factor IN ('single', 'double')),
        probability REAL,
        same_z INTEGER NOT NULL DEFAULT 0,
        UNIQUE (bird_id, mutation)
    ))sql",
    // The mutations a breeder adds to a species' shipped catalogue.
    R"sql(CREATE TABLE IF NOT EXISTS breeder_mutations (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        species TEXT NOT NULL,
        name TEXT NOT NULL,
        other_names TEXT,
        locus TEXT NOT NULL,
        mode TEXT NOT NULL,
        created_at TEXT DEFAULT CURRENT_TIMESTAMP,
        UNIQUE (species, name)
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS contacts (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        name TEXT NOT NULL,
        nif TEXT,
        is_foreign INTEGER NOT NULL DEFAULT 0,
        address TEXT,
        postal_code TEXT,
        town TEXT,
        phone TEXT,
        email TEXT,
        breeder_number TEXT,
        notes TEXT,
        created_at TEXT DEFAULT CURRENT_TIMESTAMP,
        updated_at TEXT
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS bird_papers (
        bird_id INTEGER PRIMARY KEY REFERENCES birds(id) ON DELETE CASCADE,
        seller_contact_id INTEGER REFERENCES contacts(id),
        buyer_contact_id INTEGER REFERENCES contacts(id),
        origin_code TEXT,
        document_number TEXT,
        microchip TEXT UNIQUE,
        entry_date TEXT,
        exit_date TEXT,
        exit_destination TEXT,
        escaped INTEGER NOT NULL DEFAULT 0,
        updated_at TEXT
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS species_papers (
        collection_id INTEGER PRIMARY KEY REFERENCES collections(id) ON DELETE CASCADE,
        cites_annex TEXT,
        updated_at TEXT
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS breeding_calendars (
        collection_id INTEGER PRIMARY KEY REFERENCES collections(id) ON DELETE CASCADE,
        scientific_name TEXT,
        incubation_days INTEGER NOT NULL,
        ring_from_day INTEGER NOT NULL,
        ring_to_day INTEGER NOT NULL,
        weaning_day INTEGER NOT NULL,
        updated_at TEXT
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS ring_batches (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        collection_id INTEGER NOT NULL REFERENCES collections(id) ON DELETE CASCADE,
        year INTEGER NOT NULL,
        diameter_mm REAL,
        prefix TEXT NOT NULL,
        first_number INTEGER NOT NULL,
        last_number INTEGER NOT NULL,
        colour TEXT,
        supplier TEXT,
        bought_on TEXT,
        created_at TEXT DEFAULT CURRENT_TIMESTAMP,
        updated_at TEXT
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS ring_stock_alerts (
        collection_id INTEGER PRIMARY KEY REFERENCES collections(id) ON DELETE CASCADE,
        minimum_free INTEGER NOT NULL
    ))sql",
    // A bird's photos and documents: the files lie in the photos or documents
    // folder under the names the program gave them.
    R"sql(CREATE TABLE IF NOT EXISTS bird_files (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        bird_id INTEGER NOT NULL REFERENCES birds(id) ON DELETE CASCADE,
        kind TEXT NOT NULL CHECK (kind IN ('photo', 'document')),
        file_name TEXT NOT NULL UNIQUE,
        original_name TEXT NOT NULL DEFAULT '',
        document_type TEXT NOT NULL DEFAULT '',
        document_date TEXT,
        note TEXT NOT NULL DEFAULT '',
        created_at TEXT DEFAULT CURRENT_TIMESTAMP
    ))sql",
    // The health book: courses of medicine and quarantines.
    R"sql(CREATE TABLE IF NOT EXISTS treatments (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        collection_id INTEGER NOT NULL REFERENCES collections(id) ON DELETE CASCADE,
        product TEXT NOT NULL,
        dose TEXT NOT NULL DEFAULT '',
        route TEXT NOT NULL DEFAULT '',
        start_date TEXT NOT NULL,
        days INTEGER NOT NULL CHECK (days >= 1),
        interval_hours INTEGER NOT NULL CHECK (interval_hours >= 1),
        target TEXT NOT NULL CHECK (target IN ('bird', 'cage', 'species')),
        bird_id INTEGER REFERENCES birds(id) ON DELETE CASCADE,
        cage_no TEXT NOT NULL DEFAULT '',
        notes TEXT NOT NULL DEFAULT '',
        created_at TEXT DEFAULT CURRENT_TIMESTAMP
    ))sql",
    R"sql(CREATE TABLE IF NOT EXISTS quarantines (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        collection_id INTEGER NOT NULL REFERENCES collections(id) ON DELETE CASCADE,
        bird_id INTEGER NOT NULL REFERENCES birds(id) ON DELETE CASCADE,
        start_date TEXT NOT NULL,
        end_date TEXT NOT NULL,
        reason TEXT NOT NULL DEFAULT '',
        notes TEXT NOT NULL DEFAULT '',
        created_at TEXT DEFAULT CURRENT_TIMESTAMP
    ))sql",
};

struct ColumnMigration {
    const char* table;
    const char* column;
    // The type and default that follow the column's name in ALTER TABLE. SQLite refuses to add a
    // column that is UNIQUE or a primary key, or one that is NOT NULL without a default other than
    // NULL.
    const char* definition;
};

// Every column here also stands in its table's text in TABLES, so a newly created database already
// has them all and add_missing_columns finds nothing to do.
constexpr ColumnMigration MIGRATIONS[] = {
    {"birds", "collection_id", "INTEGER"},
    {"birds", "purchase_price", "REAL"},
    {"birds", "purchase_date", "TEXT"},
    {"birds", "sale_price", "REAL"},
    {"birds", "sale_date", "TEXT"},
    {"birds", "cage_no", "TEXT"},
    {"birds", "cites_name", "TEXT"},
    {"pairs", "collection_id", "INTEGER"},
    {"pairs", "cage_no", "TEXT"},
    {"clutches", "collection_id", "INTEGER"},
    {"clutches", "is_closed", "INTEGER DEFAULT 0"},
    {"breeder_info", "excel_template_path", "TEXT"},
    {"breeder_info", "breeder_number", "TEXT"},
    {"breeder_info", "vet_authority_number", "TEXT"},
    {"breeder_info", "licence_number", "TEXT"},
    {"breeder_info", "licence_expiry", "TEXT"},
};

struct IndexDefinition {
    const char* name;
    const char* table;
    // Pasted between the parentheses of CREATE INDEX, so several columns are parted by commas.
    const char* columns;
    bool unique;
};

// The two unique indexes allow one entry per source. SQLite counts NULLs as different from each
// other, so entries without a source never collide. Indexes are created by name if absent: new
// columns under an old name would not reach a database that already has that index.
constexpr IndexDefinition INDEXES[] = {
    {"idx_expenses_source", "expenses", "source_type, source_id", true},
    {"idx_expenses_collection", "expenses", "collection_id", false},
    {"idx_expenses_date", "expenses", "expense_date", false},
    {"idx_revenues_source", "revenues", "source_type, source_id", true},
    {"idx_revenues_collection", "revenues", "collection_id", false},
    {"idx_revenues_date", "revenues", "revenue_date", false},
    {"idx_birds_collection", "birds", "collection_id", false},
    {"idx_birds_ring", "birds", "ring_number", false},
    {"idx_birds_name", "birds", "name", false},
    {"idx_pairs_collection", "pairs", "collection_id", false},
    {"idx_pairs_male", "pairs", "male_bird_id", false},
    {"idx_pairs_female", "pairs", "female_bird_id", false},
    {"idx_clutches_collection", "clutches", "collection_id", false},
    {"idx_clutches_pair", "clutches", "pair_id", false},
    {"idx_clutch_eggs_clutch", "clutch_eggs", "clutch_id", false},
    {"idx_bird_parents_bird", "bird_parents", "bird_id", false},
    {"idx_ring_batches_collection", "ring_batches", "collection_id, year", false},
    {"idx_bird_files_bird", "bird_files", "bird_id", false},
    {"idx_treatments_collection", "treatments", "collection_id", false},
    {"idx_quarantines_collection", "quarantines", "collection_id", false},
};

// In the index's order: a clutch's eggs by number.
constexpr const char* FIGURE_EGG_FIELDS[] = {"clutch_id",           "egg_no",     "lay_date",
                                             "expected_hatch_date", "hatch_date", "ring_number",
                                             "egg_status",          "bird_status"};

}  // namespace

// Gives the quoted set of characters that trimmed() passes to trim(). It is built on the first
// call and kept for the life of the program, so the returned reference stays valid.
const std::string& white_space_sql() {
    static const std::string literal = [] {
        std::string text = "'";
        // trim() reads its set as UTF-8 characters rather than bytes, so a character of several
        // bytes is removed whole.
        for (char32_t c : utf8::WHITE_SPACE) {
            text += utf8::encode(c);  // none of them is a quote
        }
        return text + "'";
    }();
    return literal;
}

// With one argument SQLite's trim() removes spaces alone, hence the explicit set. Blanks inside
// the text stay. NULL stays NULL, so callers that compare the result wrap the column in coalesce
// first or test for NULL beside it.
std::string trimmed(const std::string& expression_sql) {
    return "trim(" + expression_sql + ", " + white_space_sql() + ")";
}

// The NULL test is needed because NULL = '' is neither true nor false. The outer parentheses let
// the result be joined with AND. The same text is the WHERE of several partial indexes, so a
// change here changes what those indexes must hold.
std::string blank_test(const std::string& column_sql) {
    return "(" + column_sql + " IS NULL OR " + trimmed(column_sql) + " = '')";
}

// Gives 1 when the status contains one of the fragments anywhere, else 0. The coalesce keeps a
// NULL status from giving NULL, so a comparison with 0 finds those birds too. A fragment x gives
// (coalesce(status, '') LIKE '%x%'). Fragments are pasted as they are: a quote would end the
// literal, and % or _ would act as wildcards. The list must not be empty, or a lone parenthesis is
// left. idx_birds_side is built on this text.
std::string archived_status_test(const std::string& status_column_sql) {
    std::string test;
    for (std::string_view fragment : vocabulary::ARCHIVED_FRAGMENTS) {
        // LIKE folds exactly the ASCII letters, so it tests the lower-cased status
        // without building it once per fragment.
        test += (test.empty() ? "(" : " OR ") + std::string("coalesce(") + status_column_sql +
                ", '') LIKE '%" + std::string(fragment) + "%'";
    }
    return test + ")";
}

// Compares the whole status, unlike the fragments of archived_status_test. The column is
// lower-cased and the words are not, so they must be lower case in the list. Words a and b give IN
// ('a', 'b'). A NULL status is tested as empty text.
std::string born_young_test(const std::string& bird_status_column_sql) {
    std::string words;
    for (std::string_view word : vocabulary::BORN_YOUNG) {
        words += (words.empty() ? "'" : ", '") + std::string(word) + "'";
    }
    return "lower(" + trimmed("coalesce(" + bird_status_column_sql + ", '')") + ") IN (" + words +
           ")";
}

// The qualifier is the table's alias with its dot, such as "e.", or empty for bare column names.
// Both statuses must allow the hatch: the young is not marked dead and the egg is not one of the
// unhatchable kinds.
std::string egg_may_hatch(const std::string& qualifier_sql) {
    std::string unhatchable;
    for (std::string_view word : vocabulary::UNHATCHABLE_EGGS) {
        unhatchable += (unhatchable.empty() ? "'" : ", '") + std::string(word) + "'";
    }
    // A status left out (most eggs) says nothing, and is passed without trimming
    // it: trim() with a set of characters reads the set anew on every call, which
    // the counts of the general page, reading every egg of the open clutches,
    // would pay once per egg.
    const std::string young = qualifier_sql + "bird_status";
    const std::string egg = qualifier_sql + "egg_status";
    // IS NULL also decides the result: a NULL status compared with <> or NOT IN would give NULL,
    // and a WHERE would drop the egg. The words from the vocabulary must be lower case to match
    // lower().
    return "((" + young + " IS NULL OR lower(" + trimmed(young) + ") <> '" +
           std::string(vocabulary::YOUNG_DIED) + "') AND (" + egg + " IS NULL OR lower(" +
           trimmed(egg) + ") NOT IN (" + unhatchable + ")))";
}

// Lists the fields in the order of FIGURE_EGG_FIELDS, so "e." gives "e.clutch_id, e.egg_no,
// e.lay_date" and so on. The same list forms the key of idx_clutch_eggs_figures, which can then
// answer a query that selects these columns without reading the table.
std::string figure_egg_columns(const std::string& qualifier_sql) {
    std::string columns;
    for (const char* field : FIGURE_EGG_FIELDS) {
        columns += (columns.empty() ? "" : ", ") + qualifier_sql + field;
    }
    return columns;
}

// Tests for NULL alone, so an empty text counts as a value here. The loop skips the first two
// entries by position: clutch_id and egg_no must stay at the head of FIGURE_EGG_FIELDS, or a
// column that is never NULL would make the test true for every egg.
std::string egg_holds_figures(const std::string& qualifier_sql) {
    std::string test;
    // Every field but the two that every egg slot has.
    for (std::size_t i = 2; i < std::size(FIGURE_EGG_FIELDS); ++i) {
        test +=
            (test.empty() ? "(" : " OR ") + qualifier_sql + FIGURE_EGG_FIELDS[i] + " IS NOT NULL";
    }
    return test + ")";
}

// Stricter than egg_holds_figures: blank text does not count, and neither does a slot with nothing
// but an expected hatch date. Every egg counted here also passes that test, but SQLite does not
// work this out, so a query meant to use idx_clutch_eggs_figures has to state both.
std::string egg_is_counted(const std::string& qualifier_sql) {
    std::string test;
    for (const char* field :
         {"lay_date", "hatch_date", "ring_number", "egg_status", "bird_status"}) {
        test += (test.empty() ? "(" : " OR ") +
                trimmed("coalesce(" + qualifier_sql + field + ", '')") + " <> ''";
    }
    return test + ")";
}

// NULL > '' is not true, so this one comparison drops both missing and empty rings. A ring of
// blanks alone passes, as nothing is trimmed. It is the WHERE of the partial indexes on the eggs'
// rings, and queries repeat it to use them.
std::string egg_ring_given(const std::string& qualifier_sql) {
    return qualifier_sql + "ring_number > ''";
}

// ring_sql is SQL, a parameter or a column, and not the ring's text. The added egg_ring_given lets
// SQLite use idx_clutch_eggs_ring_nocase, and it also means that an empty ring matches no egg.
// Surrounding blanks are not removed, so "A1 " and "A1" differ.
std::string egg_ring_matches(const std::string& qualifier_sql, const std::string& ring_sql) {
    // NOCASE folds exactly A to Z, the letters SQLite's lower() folds, so equality
    // under it is equality of the lower-cased texts.
    return "(" + qualifier_sql + "ring_number = " + ring_sql + " COLLATE NOCASE AND " +
           egg_ring_given(qualifier_sql) + ")";
}

// Upper-cases A to Z, then removes spaces, tabs and no-break spaces wherever they stand: "pt 12-a"
// becomes "PT12-A". Other signs stay, and NULL stays NULL. Text compared with this key must be
// brought to the same form first. Two indexes are built on the expression; after a change they
// need new names, as create_indexes leaves an index alone when its name exists.
std::string ring_key_sql(const std::string& column_sql) {
    return "replace(replace(replace(upper(" + column_sql +
           "), ' ', ''), char(9), ''), char(160), '')";
}

// Gives the part of a query that follows FROM, up to and including its WHERE, so the caller puts
// its own SELECT in front and can add conditions with AND. An egg matches only when its clutch's
// pair has both the given father and the given mother. The aliases ye, yc and yp are taken, so the
// expressions passed in must not rely on those names for other tables.
std::string young_eggs_of(const std::string& ring_sql, const std::string& father_sql,
                          const std::string& mother_sql) {
    return "clutch_eggs ye JOIN clutches yc ON yc.id = ye.clutch_id JOIN pairs yp ON yp.id = "
           "yc.pair_id WHERE " +
           egg_ring_matches("ye.", ring_sql) + " AND yp.male_bird_id = " + father_sql +
           " AND yp.female_bird_id = " + mother_sql;
}

namespace {

// Indexes for the screens' reads, beside the data model's: the rings the ring
// tests compare (the eggs' rings, case-folded as lower() folds them and only those
// not empty, with the egg's clutch and number, so a bird's birth egg is found in
// the index alone; a species' birds' lower-cased rings for the
// ring checks, with the ring itself so a species' rings are read from the index
// alone), the two sides of a species' birds, the eggs the breeding
// figures read, the eggs the general page counts (those whose hatch is awaited
// by expected date, and those without a status by incubation start and by lay
// date, each with the columns the page's tests of them read), and the three columns of every money
// row the general page sums, so its scan of the money reads these narrow indexes rather than the
// whole rows; the open clutches by pair, for the pair screens' one-row open-clutch test; and the
// birds by their parents, so the young of a pair are found at once and a bird's parents are
// matched to its egg's pair from the index alone.
struct ScreenIndex {
    std::string name;
    std::string definition;  // "table (expressions) [WHERE ...]"
};

// Beside the date, what the general page's tests of an egg without a status read
// (its clutch, the status whose blank test defines the index, its hatch date), so
// the ranges of these indexes answer them without reading the eggs.
constexpr const char* UNCHECKED_EGG_COLUMNS = "clutch_id, egg_status, hatch_date";

// Built once at run time, because the definitions call the same fragment functions as the queries.
// SQLite accepts only deterministic functions in an index, which holds for lower, upper, trim,
// replace, coalesce and char. A changed definition needs a new name, since the old index would
// otherwise stay in existing databases.
const std::vector<ScreenIndex>& screen_indexes() {
    static const std::vector<ScreenIndex> indexes = {
        {"idx_clutch_eggs_ring_nocase",
         "clutch_eggs (ring_number COLLATE NOCASE, clutch_id, egg_no) WHERE " + egg_ring_given("")},
        {"idx_birds_ring_key", "birds (collection_id, lower(ring_number), ring_number)"},
        {"idx_birds_side", "birds (collection_id, " + archived_status_test("status") + ")"},
        {"idx_clutch_eggs_figures",
         "clutch_eggs (" + figure_egg_columns("") + ") WHERE " + egg_holds_figures("")},
        {"idx_clutch_eggs_unhatched",
         "clutch_eggs (expected_hatch_date, hatch_date, clutch_id) WHERE " +
             blank_test("hatch_date") + " AND " + egg_may_hatch("")},
        {"idx_clutch_eggs_unchecked_incubation", std::string("clutch_eggs (incubation_start, ") +
                                                     UNCHECKED_EGG_COLUMNS + ") WHERE " +
                                                     blank_test("egg_status")},
        {"idx_clutch_eggs_unchecked_lay", std::string("clutch_eggs (lay_date, ") +
                                              UNCHECKED_EGG_COLUMNS + ") WHERE " +
                                              blank_test("egg_status")},
        {"idx_expenses_money", "expenses (expense_date, category, amount)"},
        {"idx_revenues_money", "revenues (revenue_date, category, amount)"},
        {"idx_clutches_open_pair",
         "clutches (pair_id, collection_id, id) WHERE is_closed IS NOT 1"},
        {"idx_bird_parents_pair", "bird_parents (father_bird_id, mother_bird_id, bird_id)"},
        {"idx_birds_ring_batch_key", "birds (" + ring_key_sql("ring_number") + ")"},
        {"idx_clutch_eggs_ring_batch_key",
         "clutch_eggs (" + ring_key_sql("ring_number") + ") WHERE " + egg_ring_given("")},
        {"idx_birds_birth", "birds (collection_id, birth_date)"},
    };
    return indexes;
}

}  // namespace

bool has_column(SQLite::Database& conn, const std::string& table_sql, const std::string& column) {
    // Table names come from the fixed lists above, never from user input.
    SQLite::Statement info(conn, "PRAGMA table_info(" + table_sql + ")");
    while (info.executeStep()) {
        if (info.getColumn("name").getString() == column) {
            return true;
        }
    }
    return false;
}

// Hands the cause's message and both SQLite codes to the base class, so code that catches
// DatabaseError still sees them, and adds which step failed on which object.
MigrationError::MigrationError(Step step, std::string object, const SQLite::Exception& cause)
    : DatabaseError(cause.what(), cause.getErrorCode(), cause.getExtendedErrorCode()),
      step_(step),
      object_(std::move(object)) {}

namespace {

// The name in "CREATE TABLE IF NOT EXISTS name (".
std::string table_created_by(std::string_view sql) {
    // The lead is skipped by its length without being compared, so this holds only for texts that
    // start with it.
    constexpr std::string_view lead = "CREATE TABLE IF NOT EXISTS ";
    const std::string_view rest = sql.substr(lead.size());
    // The name ends at the first space or parenthesis, whichever comes first: "birds (" gives
    // "birds".
    return std::string(rest.substr(0, rest.find_first_of(" (")));
}

}  // namespace

void create_tables(SQLite::Database& conn) {
    for (const char* sql : TABLES) {
        // The name is taken from the SQL itself, so an error names the table without a second list
        // to keep in step.
        migration_step(MigrationError::Step::CreateTable, table_created_by(sql),
                       [&] { conn.exec(sql); });
    }
}

// Needs create_tables first: has_column is false for a missing table too, and the ALTER would then
// fail. The check comes first because SQLite has no IF NOT EXISTS for columns, and it makes a
// second run do nothing.
void add_missing_columns(SQLite::Database& conn) {
    for (const auto& m : MIGRATIONS) {
        if (!has_column(conn, m.table, m.column)) {
            // The object is named as table and column together, such as "birds.cage_no".
            migration_step(MigrationError::Step::AddColumn, std::string(m.table) + "." + m.column,
                           [&] {
                               conn.exec(std::string("ALTER TABLE ") + m.table + " ADD COLUMN " +
                                         m.column + " " + m.definition);
                           });
        }
    }
}

// Answers from the list alone, with no look at a database: it is true for a listed column even
// where the table was created with it.
bool added_by_migration(const std::string& table, const std::string& column) {
    for (const auto& m : MIGRATIONS) {
        if (table == m.table && column == m.column) {
            return true;
        }
    }
    return false;
}

namespace {

// Looks the name up in SQLite's own catalogue; the name is compared with its exact case.
bool index_exists(SQLite::Database& conn, const std::string& name) {
    SQLite::Statement query(conn, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
    query.bind(1, name);
    return query.executeStep();
}

bool table_exists(SQLite::Database& conn, const std::string& name) {
    SQLite::Statement query(conn, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind(1, name);
    return query.executeStep();
}

}  // namespace

// For each generated source, keeps the entry with the highest id and deletes the others, returning
// what was deleted so that it can be reported. It has to run before create_indexes, as a unique
// index cannot be built over duplicates.
std::vector<MergedEntry> merge_duplicate_generated_entries(SQLite::Database& conn) {
    struct Source {
        const char* table;
        const char* date_column;
        const char* index;
    };
    std::vector<MergedEntry> merged;
    for (const Source& s : {Source{"expenses", "expense_date", "idx_expenses_source"},
                            Source{"revenues", "revenue_date", "idx_revenues_source"}}) {
        // Once the unique index exists there can be no duplicates, so the scan is spared. A table
        // that is missing, or that lacks the source columns, has nothing to compare, which lets
        // this run on a database whose tables are not yet created.
        if (index_exists(conn, s.index) || !table_exists(conn, s.table) ||
            !has_column(conn, s.table, "source_type") || !has_column(conn, s.table, "source_id")) {
            continue;
        }
        const std::string table = s.table;
        // The inner query finds the highest id of each source that has several entries, and the
        // outer one lists the lower ids. With entries 4, 7 and 9 of one source, kept is 9 and the
        // rows are 4 and 7, each with kept_id 9. Entries without a source are left out.
        migration_step(MigrationError::Step::MergeDuplicates, table, [&] {
            // Every entry that shares its source with a newer one, found through
            // one grouping (a lookup per entry would be quadratic without the
            // index); the table and column names come from the list above.
            SQLite::Statement older(
                conn, "SELECT e.id, e.source_type, e.source_id, e." + std::string(s.date_column) +
                          ", e.amount, d.kept FROM " + table +
                          " e JOIN (SELECT source_type, source_id, MAX(id) AS kept FROM " + table +
                          " WHERE source_type IS NOT NULL AND source_id IS NOT NULL GROUP BY "
                          "source_type, source_id HAVING COUNT(*) > 1) d ON e.source_type = "
                          "d.source_type AND e.source_id = d.source_id WHERE e.id < d.kept "
                          "ORDER BY e.id");
            // All rows are read before the first DELETE, so the table does not change under the
            // query that is stepping through it.
            while (older.executeStep()) {
                MergedEntry entry;
                entry.table = table;
                entry.id = older.getColumn(0).getInt64();
                entry.source_type = older.getColumn(1).getString();
                entry.source_id = older.getColumn(2).getInt64();
                entry.date = older.getColumn(3).getString();
                entry.amount = older.getColumn(4).getDouble();
                entry.kept_id = older.getColumn(5).getInt64();
                merged.push_back(std::move(entry));
            }
            SQLite::Statement remove(conn, "DELETE FROM " + table + " WHERE id = ?");
            // The list holds the entries of both tables by the second round, and ids are counted
            // per table. Without the test of the table, a deleted expense 4 would also delete
            // revenue 4.
            for (const auto& entry : merged) {
                if (entry.table == table) {
                    remove.bind(1, entry.id);
                    remove.exec();
                    // A statement that has been stepped must be reset before SQLite lets it be
                    // bound again for the next id.
                    remove.reset();
                }
            }
        });
    }
    return merged;
}

std::string describe_merged(const MergedEntry& entry) {
    char amount[32];
    // snprintf never writes past the buffer and always ends the text, so a huge amount is cut
    // short rather than overflowing. An amount of 12.5 is written with two decimals, as 12.50.
    std::snprintf(amount, sizeof amount, "%.2f", entry.amount);
    return "Entrada automática duplicada removida: " + entry.table +
           " id=" + std::to_string(entry.id) + " (" + entry.source_type + " de " +
           std::to_string(entry.source_id) + ", " + entry.date + ", " + amount +
           " €); mantida a mais recente, id=" + std::to_string(entry.kept_id);
}

// Runs after the columns are added and the duplicates merged; otherwise an index could name a
// missing column or fail on entries that share a source. Indexes that exist by name are left as
// they are, and an error names the index that failed.
void create_indexes(SQLite::Database& conn) {
    for (const auto& idx : INDEXES) {
        migration_step(MigrationError::Step::CreateIndex, idx.name, [&] {
            conn.exec(std::string("CREATE ") + (idx.unique ? "UNIQUE " : "") +
                      "INDEX IF NOT EXISTS " + idx.name + " ON " + idx.table + " (" + idx.columns +
                      ")");
        });
    }
    // These definitions already carry their table, expressions and WHERE, so they follow ON
    // directly. None of them is unique.
    for (const auto& idx : screen_indexes()) {
        migration_step(MigrationError::Step::CreateIndex, idx.name, [&] {
            conn.exec("CREATE INDEX IF NOT EXISTS " + idx.name + " ON " + idx.definition);
        });
    }
}

// Gives rows that belong to no species to the species with the lowest id. Rows that have one are
// not touched, so running it again changes nothing.
void backfill_collections(SQLite::Database& conn) {
    SQLite::Statement lowest(conn, "SELECT MIN(id) FROM collections");
    // MIN over an empty table still returns a row, holding NULL, so the null test is what detects
    // that there are no species yet.
    if (!lowest.executeStep() || lowest.getColumn(0).isNull()) {
        return;
    }
    std::int64_t collection_id = lowest.getColumn(0).getInt64();
    // These are the tables whose collection_id may be NULL; the others that have the column
    // declare it NOT NULL or as their key. Older rows get NULL there when add_missing_columns adds
    // the column, so that step comes first.
    for (const char* table : {"birds", "pairs", "clutches"}) {
        migration_step(MigrationError::Step::BackfillSpecies, table, [&] {
            SQLite::Statement fill(conn, std::string("UPDATE ") + table +
                                             " SET collection_id = ? WHERE collection_id IS NULL");
            fill.bind(1, collection_id);
            fill.exec();
        });
    }
}

// Keeps the versions in a single row: the one with the lowest id is updated, and a row is inserted
// only when the table is empty. The values are stored as given, with no check against the schema,
// so the caller must have finished the other steps.
void record_versions(SQLite::Database& conn, int schema_version, const std::string& app_version) {
    SQLite::Statement first(conn, "SELECT MIN(id) FROM app_meta");
    if (first.executeStep() && !first.getColumn(0).isNull()) {
        // CURRENT_TIMESTAMP is in UTC, unlike the local time that the season repository writes to
        // its updated_at columns.
        SQLite::Statement update(conn,
                                 "UPDATE app_meta SET db_schema_version = ?, app_version = ?, "
                                 "updated_at = CURRENT_TIMESTAMP WHERE id = ?");
        update.bind(1, schema_version);
        update.bind(2, app_version);
        update.bind(3, first.getColumn(0).getInt64());
        update.exec();
        return;
    }
    // The first record leaves updated_at NULL, and created_at takes its default.
    SQLite::Statement insert(conn,
                             "INSERT INTO app_meta (db_schema_version, app_version) VALUES (?, ?)");
    insert.bind(1, schema_version);
    insert.bind(2, app_version);
    insert.exec();
}

}  // namespace plumaris::schema
