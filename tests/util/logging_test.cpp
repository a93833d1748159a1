/*
 * Exercises the log through real files in a temporary folder: set-up, record format, exception
 * traces, rotation and the handler for unhandled errors. Each test calls setup_logging first,
 * writes through a named source or log_exception, then reads the file back while logging is still
 * running, so a record has to reach the file without a shutdown. The set-up is shared by the whole
 * process, and a later one replaces the one before it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "domain/files/zip_archive.h"
#include "support/test_support.h"
#include "util/clock.h"
#include "util/errors.h"
#include "util/exception_hooks.h"
#include "util/logging.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a missing log
// shows up as a failed text search, not as an error here.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LoggingTest : public ::testing::Test {
  protected:
    testing::TempDir dir_;
    fs::path log_dir() const { return dir_.path() / "logs"; }
};

TEST_F(LoggingTest, LinesHaveTheFixedFormat) {
    // The clock is frozen before the set-up because setup_logging writes a record of its own,
    // whose time is compared below as well.
    clock::FrozenClock frozen(2025, 4, 1, 8, 5, 9);
    fs::path file = logging::setup_logging(log_dir());
    EXPECT_EQ(file, log_dir() / "plumaris.log");
    logging::get("plumaris.backup")->warn("Cópia {} falhou", 3);
    logging::get(logging::DATABASE_SOURCE)->error("Erro");
    logging::get(logging::DATABASE_SOURCE)->debug("invisível");
    // The whole file is compared, so the debug record must have left no line at all, and warn has
    // to appear as WARNING.
    EXPECT_EQ(read_file(file),
              "2025-04-01 08:05:09 | INFO | plumaris | Logging iniciado em " + file.string() +
                  "\n2025-04-01 08:05:09 | WARNING | plumaris.backup | Cópia 3 falhou\n"
                  "2025-04-01 08:05:09 | ERROR | plumaris.database | Erro\n");
}

TEST_F(LoggingTest, ErrorTraceFollowsTheRecord) {
    fs::path file = logging::setup_logging(log_dir());
    try {
        throw ValidationError("Valor inválido.");
    } catch (...) {
        logging::log_exception(logging::APP_SOURCE, "Falha ao gravar", std::current_exception());
    }
    std::string text = read_file(file);
    // The search starts after the time, which is not frozen in this test.
    auto at = text.find("| ERROR | plumaris | Falha ao gravar\n");
    ASSERT_NE(at, std::string::npos) << text;
    std::string rest = text.substr(at);
    EXPECT_NE(rest.find("\nplumaris::ValidationError: Valor inválido.\n"), std::string::npos)
        << rest;
    EXPECT_NE(rest.find("\n  at "), std::string::npos) << rest;  // where it was raised
}

// The file system's and the archive reader's errors carry no trace of their own;
// the log names where they were raised all the same.
TEST_F(LoggingTest, ALibrarysErrorIsLoggedWithWhereItArose) {
    fs::path file = logging::setup_logging(log_dir());
    const fs::path missing = log_dir() / "não existe.db";
    try {
        std::printf("%ju\n", static_cast<std::uintmax_t>(fs::file_size(missing)));
    } catch (...) {
        logging::log_exception(logging::APP_SOURCE, "Falha ao medir", std::current_exception());
    }
    try {
        archive::Reader reader(file);  // the log itself is no archive
    } catch (...) {
        logging::log_exception(logging::APP_SOURCE, "Falha ao abrir", std::current_exception());
    }
    const std::string text = read_file(file);
    // The first name includes __cxx11, the inline namespace of libstdc++, so this expectation is
    // tied to that standard library.
    for (const char* record : {"Falha ao medir\nstd::filesystem::__cxx11::filesystem_error",
                               "Falha ao abrir\nplumaris::archive::ZipError"}) {
        const auto at = text.find(record);
        ASSERT_NE(at, std::string::npos) << text;
        // A new record starts with its year, so a line beginning with "20" ends the current one.
        // Without this bound, the trace of the second record could satisfy the check for the
        // first. For the last record find returns npos, and substr then stops at the end of the
        // text.
        const auto next_record = text.find("\n20", at);
        EXPECT_NE(text.substr(at, next_record - at).find("\n  at "), std::string::npos)
            << text.substr(at);
    }
}

TEST_F(LoggingTest, SecondSetUpReplacesTheOutputs) {
    logging::setup_logging(dir_.path() / "first");
    fs::path file = logging::setup_logging(log_dir());
    logging::get("plumaris")->info("uma vez");
    std::string text = read_file(file);
    // One line is the set-up's own opening record and the other is "uma vez"; a third would mean
    // that an output was attached twice.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_EQ(read_file(dir_.path() / "first" / "plumaris.log").find("uma vez"), std::string::npos);
}

TEST_F(LoggingTest, RotatesBeforeReachingTheLimitAndKeepsFiveCopies) {
    const std::size_t limit = 1000;
    fs::path file = logging::setup_logging(log_dir(), limit, 5);
    const std::string payload(150, 'r');
    // Each record is ~190 bytes; seven records per file forces a rotation after five.
    for (int round = 0; round < 7; ++round) {
        for (int i = 0; i < 5; ++i) {
            // A record takes 40 bytes for time, level, source and separators, 4 for the two
            // counters, 150 for the payload and 1 for the line end: 195. Five make 975, and a
            // sixth would bring the file to 1170, past the limit of 1000.
            logging::get("plumaris")->info("{}-{}-{}", round, i, payload);
        }
    }
    EXPECT_TRUE(fs::exists(file));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(fs::exists(file.string() + "." + std::to_string(n))) << n;
    }
    EXPECT_FALSE(fs::exists(file.string() + ".6"));
    for (const auto& entry : fs::directory_iterator(log_dir())) {
        EXPECT_LT(fs::file_size(entry.path()), limit) << entry.path();
    }
    // The oldest records are gone; the newest are in the live file.
    std::string all;
    for (const auto& entry : fs::directory_iterator(log_dir())) {
        all += read_file(entry.path());
    }
    // The set-up wrote this record into the very first file. The 35 records after it need more
    // than the six files that are kept, so that file must have been dropped.
    EXPECT_EQ(all.find("Logging iniciado"), std::string::npos);
    EXPECT_NE(read_file(file).find("6-4-"), std::string::npos);
}

TEST_F(LoggingTest, ALogThatCannotBeMovedAsideKeepsItsRecords) {
    // Folders with content in the places of every copy: no rename can succeed.
    fs::create_directories(log_dir());
    for (int n = 1; n <= 5; ++n) {
        fs::path blocker = log_dir() / ("plumaris.log." + std::to_string(n));
        fs::create_directories(blocker);
        // The content matters: an empty folder could be removed or replaced, which would free the
        // name for a copy.
        std::ofstream(blocker / "keep") << "x";
    }
    // Ten records of about 90 bytes come to some 900, so the limit of 300 is passed and a rotation
    // falls due. The first and the last record must then both be in the live file.
    fs::path file = logging::setup_logging(log_dir(), 300, 5);
    for (int i = 0; i < 10; ++i) {
        logging::get("plumaris")->info("registo {} {}", i, std::string(40, 'r'));
    }
    std::string text = read_file(file);
    EXPECT_NE(text.find("Logging iniciado"), std::string::npos) << text;
    EXPECT_NE(text.find("registo 9 "), std::string::npos) << text;
    EXPECT_TRUE(fs::is_directory(log_dir() / "plumaris.log.1"));
}

TEST_F(LoggingTest, UnhandledErrorIsLoggedAndThePresenterRuns) {
    fs::path file = logging::setup_logging(log_dir());
    bool shown = false;
    set_unhandled_error_presenter([&] {
        shown = true;
        throw std::runtime_error("no box");  // a failing box is ignored
    });
    try {
        throw std::logic_error("inesperado");
    } catch (...) {
        report_unhandled_exception(std::current_exception());
    }
    // The presenter holds a reference to the local shown, so it is cleared before this test
    // returns; a later report would otherwise write to a dead variable.
    set_unhandled_error_presenter({});
    EXPECT_TRUE(shown);
    std::string text = read_file(file);
    EXPECT_NE(text.find("| ERROR | plumaris | Exceção não tratada\nstd::logic_error: inesperado"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace plumaris
