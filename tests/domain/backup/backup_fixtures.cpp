/*
 * Builds the files, zip archives and SQLite databases that the backup tests start from, and reads
 * the results back. Archives travel as lists of name and bytes, and databases as byte strings made
 * in a scratch file, so a test can put one inside the other. The fixture points TMPDIR into the
 * test's own directory before the service is first used, and waits for the start-up backup before
 * it lets that directory go.
 */
#include "backup_fixtures.h"

#include <stdlib.h>
#include <utime.h>
#include <zip.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "store/database.h"
#include "util/clock.h"
#include "util/logging.h"

namespace plumaris::testing {

namespace fs = std::filesystem;

// Reads in binary, so the bytes come back unchanged. A file that can't be opened gives an empty
// string and no failure of its own.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void set_mtime(const fs::path& path, std::time_t when) {
    struct utimbuf times {
        when, when
    };
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

std::time_t local_time(int year, int month, int day, int hour, int minute, int second) {
    return std::chrono::system_clock::to_time_t(
        clock::local_time_point(year, month, day, hour, minute, second));
}

std::vector<ZipEntry> zip_entries(const fs::path& path) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &code);
    EXPECT_NE(za, nullptr) << path;
    std::vector<ZipEntry> entries;
    if (!za) {
        return entries;
    }
    // Goes by index, so the result keeps the order of the entries in the archive, which some tests
    // check.
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        ZipEntry entry{st.name, st.comp_method, st.mtime, std::string(st.size, '\0')};
        zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        // A short read or an error (-1) differs from the size and fails the test here.
        EXPECT_EQ(zip_fread(f, entry.data.data(), st.size), static_cast<zip_int64_t>(st.size));
        zip_fclose(f);
        entries.push_back(entry);
    }
    // Closes the archive without writing anything back.
    zip_discard(za);
    return entries;
}

std::optional<ZipEntry> zip_entry(const fs::path& path, const std::string& name) {
    for (auto& entry : zip_entries(path)) {
        if (entry.name == name) {
            return entry;
        }
    }
    return std::nullopt;
}

void make_zip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& files,
              int level) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    // libzip keeps only a pointer to each buffer and reads it in zip_close, so the copies must
    // live until then. The reserve matters as well: if the vector grew, short strings would move
    // and leave earlier pointers dangling.
    std::vector<std::string> kept;
    kept.reserve(files.size());
    for (const auto& [name, data] : files) {
        kept.push_back(data);
        zip_source_t* src = zip_source_buffer(za, kept.back().data(), kept.back().size(), 0);
        const zip_int64_t index = zip_file_add(za, name.c_str(), src, 0);
        // Level 0 selects plain storing; other levels are passed on to deflate.
        zip_set_file_compression(za, static_cast<zip_uint64_t>(index),
                                 level ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 static_cast<zip_uint32_t>(level));
    }
    ASSERT_EQ(zip_close(za), 0);
}

std::string database_bytes(const fs::path& scratch, const std::vector<std::string>& statements) {
    fs::remove(scratch);
    {
        // The connection closes with this block, before the file is read, so the bytes are those
        // of a finished database.
        SQLite::Database conn(scratch.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        for (const auto& sql : statements) {
            conn.exec(sql);
        }
    }
    std::string bytes = read_file(scratch);
    fs::remove(scratch);
    return bytes;
}

std::string program_database_bytes(const fs::path& scratch,
                                   const std::vector<std::string>& statements) {
    fs::remove(scratch);
    // The manager is a temporary, gone at the end of this statement, so the schema is in place
    // before the second connection opens.
    DatabaseManager(scratch).initialize();
    {
        SQLite::Database conn(scratch.string(), SQLite::OPEN_READWRITE);
        for (const auto& sql : statements) {
            conn.exec(sql);
        }
    }
    std::string bytes = read_file(scratch);
    fs::remove(scratch);
    return bytes;
}

BackupServiceTest::BackupServiceTest() : tmp_dir_(dir_.path() / "tmp") {
    fs::create_directories(tmp_dir_);
    ::setenv("TMPDIR", tmp_dir_.c_str(), 1);
    logging::setup_logging(paths_.LOG_DIR);
    // A tenth of a second bounds the wait for a locked database, which keeps the tests quick.
    service().set_busy_timeout(std::chrono::milliseconds(100));
}

BackupServiceTest::~BackupServiceTest() {
    // The start-up backup may still be running in the background. It has to end before TMPDIR is
    // unset and the base class takes the context away.
    service().wait_for_startup_backup();
    ::unsetenv("TMPDIR");
}

std::string BackupServiceTest::log_text() {
    // Lines still waiting in the logger would otherwise be missing from the file.
    logging::flush();
    return read_file(paths_.LOG_DIR / "plumaris.log");
}

// Lists whatever the folder holds, not just archives, so comparing it with the expected names also
// catches leftover temporaries.
std::set<std::string> BackupServiceTest::backup_names() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(paths_.BACKUP_DIR)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

bool BackupServiceTest::temp_dir_empty() {
    return fs::is_empty(tmp_dir_);
}

// Needs collection 1 and empty tables: the birds then get ids 1 to 3, and the pair can name male 1
// and female 2. Tests count on the totals of 3 birds, 1 pair and 1 clutch.
void BackupServiceTest::add_rows() {
    SQLite::Database conn(paths_.DB_PATH.string(), SQLite::OPEN_READWRITE);
    conn.exec(
        "INSERT INTO birds (collection_id, name, sex) VALUES (1, 'Macho', 'M'), "
        "(1, 'Fêmea', 'F'), (1, 'Filho', 'U');"
        "INSERT INTO pairs (collection_id, male_bird_id, female_bird_id) VALUES (1, 1, 2);"
        "INSERT INTO clutches (collection_id, pair_id) VALUES (1, 1);");
}

}  // namespace plumaris::testing
