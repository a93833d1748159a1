#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "util/errors.h"

// The table and index definitions and the steps that bring older files up to date.
namespace plumaris::schema {

// A step of bringing a file to the program's schema failed. The message and the
// codes are SQLite's own, as for any DatabaseError; the step and the object it
// worked on say what the program could not do, for a caller that must explain
// why a file from elsewhere does not open.
class MigrationError : public DatabaseError {
  public:
    enum class Step {
        CreateTable,      // object: the table
        AddColumn,        // "table.column"
        MergeDuplicates,  // the table of generated entries
        CreateIndex,      // the index
        BreederRow,       // "breeder_info"
        BackfillSpecies,  // the table whose rows get a species
        RecordVersions,   // "app_meta"
        CopyRows,         // the table whose rows a rebuild copies
    };
    MigrationError(Step step, std::string object, const SQLite::Exception& cause);
    Step step() const { return step_; }
    const std::string& object() const { return object_; }

  private:
    Step step_;
    std::string object_;
};

// Runs one step; SQLite's error becomes the MigrationError of that step.
template <class F>
void migration_step(MigrationError::Step step, const std::string& object, F&& body) {
    try {
        std::forward<F>(body)();
    } catch (const SQLite::Exception& e) {
        throw MigrationError(step, object, e);
    }
}

void create_tables(SQLite::Database& conn);
// Adds the columns that databases written by older versions lack.
void add_missing_columns(SQLite::Database& conn);
void create_indexes(SQLite::Database& conn);
// Whether add_missing_columns adds this column to a table that lacks it.
bool added_by_migration(const std::string& table, const std::string& column);

// A generated finance entry dropped because another one names the same source.
struct MergedEntry {
    std::string table;  // "expenses" or "revenues"
    std::int64_t id = 0;
    std::int64_t kept_id = 0;
    std::string source_type;
    std::int64_t source_id = 0;
    std::string date;
    double amount = 0;
};
// Older files may hold several generated entries for one source (one bird's
// purchase expense twice), which the unique source indexes refuse. Before those
// indexes exist, keeps the newest entry of each source (the last created, the
// highest id) and deletes the others, returning what it deleted.
std::vector<MergedEntry> merge_duplicate_generated_entries(SQLite::Database& conn);
// The log's line for an entry dropped so, with every value, so nothing leaves
// without a trace.
std::string describe_merged(const MergedEntry& entry);
// Gives rows without a species the lowest collection, when one exists.
void backfill_collections(SQLite::Database& conn);
void record_versions(SQLite::Database& conn, int schema_version, const std::string& app_version);

bool has_column(SQLite::Database& conn, const std::string& table_sql, const std::string& column);

// Unicode's white space (utf8::WHITE_SPACE) as one SQL string literal: the set
// of characters trim() is given, so SQLite trims what the program's own text
// cleaning trims (trim() alone removes only spaces, and a register written by
// another program can hold a no-break space or a tab around a value).
const std::string& white_space_sql();

// The expression trimmed of that white space; every trim the program writes in SQL.
std::string trimmed(const std::string& expression_sql);

// The column (or expression) is null or holds only white space. One text for the
// partial indexes of the eggs without a hatch date or a status and the reads that
// rely on them, which SQLite matches only when the two are the same expression.
std::string blank_test(const std::string& column_sql);

// 1 when a bird with this status belongs to the archive of sold, dead and
// transferred birds, 0 when it belongs to the active stock: the status holds one
// of the archive's fragments, letters compared as SQLite's lower() folds them
// (ASCII only). One text for the index on it and for the lists that read through
// that index, which SQLite matches only when the two are the same expression.
std::string archived_status_test(const std::string& status_column_sql);

// A young bird's status (the column or expression given) in the born set.
std::string born_young_test(const std::string& bird_status_column_sql);

// An egg that may still hatch as far as its statuses tell: its young is not
// marked dead and the egg itself is not marked infertile or empty.
std::string egg_may_hatch(const std::string& qualifier_sql);

// The egg columns the breeding figures read, each behind `qualifier_sql` ("e." or
// ""), and the test that an egg holds any of them: an egg slot holding none adds
// nothing to any figure. An index holds exactly these eggs with these columns, so
// the figures are read from it alone.
std::string figure_egg_columns(const std::string& qualifier_sql);
std::string egg_holds_figures(const std::string& qualifier_sql);

// A counted egg: one whose lay date, hatch date, ring, egg status or young's
// status holds text, as the breeding figures count eggs (a stored slot left empty
// is no egg).
std::string egg_is_counted(const std::string& qualifier_sql);

// An egg whose ring is a text other than the empty one: the eggs the index of the
// eggs' rings holds, so a ring lookup names this test to read through it. Any
// non-empty ring is greater than the empty text; a null ring is not.
std::string egg_ring_given(const std::string& qualifier_sql);

// The test that an egg's ring equals `ring` with the ASCII letters folded, as
// lower() on both sides compares them, in the form the index of the eggs' rings
// answers.
std::string egg_ring_matches(const std::string& qualifier_sql, const std::string& ring_sql);

// The eggs a bird hatched from, as the FROM and WHERE of a subquery over the
// aliases ye (egg), yc (clutch) and yp (pair): an egg whose ring matches the
// bird's ring (egg_ring_matches) in a clutch of a pair whose male and female are
// the bird's recorded father and mother. A bird that only carries a ring typed in
// an egg (an adult bought years ago, the pair's own male) hatched from none.
// A ring as the ring batches compare it, in SQL: blanks (spaces, tabs, no-break
// spaces) dropped and A to Z upper-cased. One text for the indexes of the rings'
// keys and the reads through them.
std::string ring_key_sql(const std::string& column_sql);

std::string young_eggs_of(const std::string& ring_sql, const std::string& father_sql,
                          const std::string& mother_sql);

}  // namespace plumaris::schema
