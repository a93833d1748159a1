/*
 * Checks how log files are listed, read from the end and opened in the desktop, and how their text
 * is made valid and split into lines. The log tests write real files into the context's log folder
 * and go through the backup service, while the text tests call the helpers directly. The desktop
 * opener is global to the process, so the test that replaces it has to put it back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utime.h>

#include <fstream>

#include "domain/backup/backup_service.h"
#include "support/test_support.h"
#include "util/desktop.h"
#include "util/text_lines.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class LogFilesTest : public testing::ContextTest {
  protected:
    BackupService& service() { return ctx().backup_service(); }
};

TEST_F(LogFilesTest, TailReturnsTheLastLinesOfTheNewestLog) {
    std::string text;
    for (int i = 1; i <= 1000; ++i) {
        text += "linha " + std::to_string(i) + "\n";
    }
    fs::path current = paths_.LOG_DIR / "plumaris.log";
    fs::path rotated = paths_.LOG_DIR / "plumaris.log.1";
    write_file(rotated, "antiga\n");
    write_file(current, text);
    // Both files were just written, so the rotated one is dated back to 2001 to make the order by
    // age certain.
    struct utimbuf old_times {
        1000000000, 1000000000
    };
    ::utime(rotated.c_str(), &old_times);
    write_file(paths_.LOG_DIR / "leia-me.txt", "not a log");
    // Contains ".log" but does not end in it, so a loose match on the name would list it.
    write_file(paths_.LOG_DIR / ".logrc", "not a log either");

    EXPECT_EQ(service().list_logs(), (std::vector<fs::path>{current, rotated}));

    std::string tail = service().read_log_tail(std::nullopt, 300);
    std::string expected;
    // The last 300 of 1000 lines start at 1000 - 300 + 1 = 701.
    for (int i = 701; i <= 1000; ++i) {
        expected += "linha " + std::to_string(i) + "\n";
    }
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(service().read_log_tail(rotated, 300), "antiga\n");
    EXPECT_EQ(service().read_log_tail(paths_.LOG_DIR / "nada.log"), "");
}

TEST_F(LogFilesTest, TailOfAMissingLogIsEmptyAndTheFolderIsMade) {
    fs::remove_all(paths_.LOG_DIR);
    EXPECT_EQ(service().read_log_tail(), "");
    EXPECT_TRUE(fs::is_directory(paths_.LOG_DIR));

    // Removed again because the first call has just made the folder. This time the path is given
    // instead of looked up.
    fs::remove_all(paths_.LOG_DIR);
    EXPECT_EQ(service().read_log_tail(paths_.LOG_DIR / "plumaris.log"), "");
    EXPECT_TRUE(fs::is_directory(paths_.LOG_DIR));
}

TEST(TextLines, IllFormedUtf8IsReplacedAndLineEndsAreKept) {
    struct Case {
        std::string bytes;
        std::string decoded;
    };
    // The literal with FF is split in two because b is a hexadecimal digit and would be read as
    // part of the escape.
    const Case cases[] = {
        {"plain ação", "plain ação"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        // A truncated three-byte sequence is one replacement, then the next character.
        {"x\xE2\x82y", "x\xEF\xBF\xBDy"},
        // Surrogates and overlong forms are ill-formed.
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"end\xF0\x9F\x90", "end\xEF\xBF\xBD"},
        {"\xF0\x9F\x90\xA6", "\xF0\x9F\x90\xA6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::decode_utf8_lossy(c.bytes), c.decoded);
    }
    // CR LF counts as one line end, a lone CR or LF as another, and the last line may have none.
    auto lines = text::split_lines_keeping_ends("a\r\nb\rc\n\nd");
    EXPECT_EQ(lines, (std::vector<std::string_view>{"a\r\n", "b\r", "c\n", "\n", "d"}));
}

TEST_F(LogFilesTest, OpeningTheLogsFolderGoesThroughTheDesktopOpener) {
    std::vector<fs::path> opened;
    desktop::set_opener([&](const fs::path& path) { opened.push_back(path); });
    service().open_logs_folder();
    // The lambda refers to the local vector, so it must not stay installed after the test.
    desktop::set_opener({});
    EXPECT_EQ(opened, std::vector<fs::path>{paths_.LOG_DIR});
}

}  // namespace
}  // namespace plumaris
