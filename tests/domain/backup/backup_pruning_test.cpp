// Which archives go, as a table of archive names, clocks and what each holds.
#include "domain/backup/backup_pruning.h"

#include <gtest/gtest.h>

#include <map>

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;
using backup_manifest::ArchiveFacts;
using backup_pruning::Quotas;

// "0301" -> "plumaris_startup_20250301_080000.zip"; other years as "2026-0301".
std::string day(const std::string& prefix, const std::string& when) {
    // A bare month and day has four characters and falls in 2025. In "2026-0301" the first four
    // are the year, and position 5 skips the hyphen, which gives "20260301".
    const std::string year = when.size() > 4 ? when.substr(0, 4) : "2025";
    const std::string month_day = when.size() > 4 ? when.substr(5) : when;
    return prefix + year + month_day + "_080000.zip";
}
std::string startup(const std::string& when) {
    return day("plumaris_startup_", when);
}
std::string manual(const std::string& when) {
    return day("plumaris_backup_", when);
}
std::string before_restore(const std::string& when) {
    return day("plumaris_before_restore_", when);
}
// The days of March 2025 from `first` to `last`, as "0301"…
std::vector<std::string> march(int first, int last) {
    std::vector<std::string> days;
    for (int d = first; d <= last; ++d) {
        // The zero keeps two digits for the day: 1 gives "0301" and 15 gives "0315".
        days.push_back(std::string("03") + (d < 10 ? "0" : "") + std::to_string(d));
    }
    return days;
}

// One collection is set along with the birds, so even a count of zero would differ from
// EMPTY_REGISTER.
ArchiveFacts birds(std::int64_t count) {
    ArchiveFacts facts;
    facts.collections = 1;
    facts.birds = count;
    return facts;
}
const ArchiveFacts EMPTY_REGISTER{};

// One row of the table: the folder and clock go in, and `removed` is the exact set of names
// expected out. Cases that leave the quotas alone run with the defaults, which the expected sets
// show to be 15 start-up, 15 manual and 10 before-restore archives.
struct Case {
    std::string label;
    std::string now;
    std::int64_t live_birds = 10;
    // Every archive with what it holds (absent: it cannot be read).
    std::map<std::string, std::optional<ArchiveFacts>> archives;
    // Archives written by the running program itself, which the choice is told about separately
    // from their names.
    std::set<std::string> made_this_run;
    Quotas quotas;
    std::set<std::string> removed;
};

Case a_case(std::string label, std::string now) {
    Case c;
    c.label = std::move(label);
    c.now = std::move(now);
    return c;
}

// All the names get the same facts. A name added twice keeps the facts given last.
void add(Case& c, const std::vector<std::string>& names, const std::optional<ArchiveFacts>& facts) {
    for (const auto& name : names) {
        c.archives[name] = facts;
    }
}
// Takes one of the name builders above, so the same days can be turned into archives of different
// kinds.
std::vector<std::string> named(std::string (*kind)(const std::string&),
                               const std::vector<std::string>& days) {
    std::vector<std::string> names;
    names.reserve(days.size());
    for (const auto& d : days) {
        names.push_back(kind(d));
    }
    return names;
}

std::vector<Case> cases() {
    std::vector<Case> all;
    {
        // Fifteen archives dated 2026 and five up to the present make 20, five over the quota.
        // Names ahead of the clock rank as the oldest, so the five earliest of 2026 go and the
        // days since the clock went back stay.
        Case c = a_case("a clock a year behind keeps the days made since it went back",
                        "20250320_080000");
        std::vector<std::string> ahead;
        for (const auto& d : march(1, 15)) {
            ahead.push_back("2026-" + d);
        }
        add(c, named(startup, ahead), birds(10));
        add(c, named(startup, march(16, 20)), birds(10));
        c.made_this_run = {startup("0320")};
        c.removed = {startup("2026-0301"), startup("2026-0302"), startup("2026-0303"),
                     startup("2026-0304"), startup("2026-0305")};
        all.push_back(c);
    }
    {
        // Seventeen start-up archives lose two. The safety archive is older than all of them, but
        // it counts against its own quota, where it is alone.
        Case c = a_case("a restore's safety archive outlives any number of daily archives",
                        "20250320_080000");
        add(c, named(startup, march(4, 20)), birds(10));
        add(c, {before_restore("2024-0101")}, birds(10));
        c.removed = {startup("0304"), startup("0305")};
        all.push_back(c);
    }
    {
        // The three quotas at work at once: 17 manual lose 2, 16 start-up lose 1 and 12 made
        // before a restore lose 2.
        Case c = a_case("each kind keeps its own quota, oldest first", "20250331_080000");
        add(c, named(manual, march(1, 17)), birds(10));
        add(c, named(startup, march(1, 16)), birds(10));
        add(c, named(before_restore, march(1, 12)), birds(10));
        c.removed = {manual("0301"), manual("0302"), startup("0301"), before_restore("0301"),
                     before_restore("0302")};
        all.push_back(c);
    }
    {
        Case c = a_case("the newest archive made before a restore stays without room",
                        "20250320_080000");
        // Even with a quota of zero, the newest of the three (0303) is kept.
        c.quotas.before_restore = 0;
        add(c, named(before_restore, march(1, 3)), birds(10));
        c.removed = {before_restore("0301"), before_restore("0302")};
        all.push_back(c);
    }
    {
        Case c = a_case("the newest register with more birds than the live one stays",
                        "20250320_080000");
        // Seventeen archives are two over, but 0302 is the newest with more birds (40) than the
        // live register (2), so just 0301 goes and 16 remain.
        c.live_birds = 2;
        add(c, named(startup, march(1, 2)), birds(40));
        add(c, named(startup, march(3, 17)), birds(2));
        c.removed = {startup("0301")};
        all.push_back(c);
    }
    {
        Case c =
            a_case("an empty register's archives never push out the real one's", "20250321_080000");
        // The two groups are counted apart. The 15 archives with birds fill their quota and stay,
        // while of the six empty ones the newest three stay: 0319, 0320 and 0321.
        c.live_birds = 0;
        add(c, named(startup, march(1, 15)), birds(5));
        add(c, named(startup, march(16, 21)), EMPTY_REGISTER);
        c.made_this_run = {startup("0321")};
        c.removed = {startup("0316"), startup("0317"), startup("0318")};
        all.push_back(c);
    }
    {
        Case c = a_case("names the program does not give are never removed", "20250320_080000");
        // Sixteen proper names lose one. If the four others counted towards the quota, more would
        // have to go.
        add(c, named(startup, march(1, 16)), birds(10));
        add(c,
            {"copia.zip", "plumaris_backup_nota.zip", "plumaris_startup_20240101_080000 (1).zip",
             "plumaris_startup_2024.zip"},
            birds(10));
        c.removed = {startup("0301")};
        all.push_back(c);
    }
    {
        Case c =
            a_case("an archive that cannot be read counts as one with data", "20250320_080000");
        // Treated as empty, 16 archives would be cut down to three. Counted as holding data, they
        // lose just the one over 15.
        add(c, named(startup, march(1, 16)), std::nullopt);
        c.removed = {startup("0301")};
        all.push_back(c);
    }
    return all;
}

TEST(BackupPruningTest, EachKindKeepsItsQuotaByTheTimeInItsNameAndTheRegistersThatMatterStay) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.label);
        backup_pruning::Folder folder;
        // The map hands the names over sorted as text, not by time, so the ranking can't lean on
        // the order of its input.
        for (const auto& [name, facts] : c.archives) {
            folder.archives.push_back(fs::path("/backups") / name);
        }
        for (const auto& name : c.made_this_run) {
            folder.made_this_run.insert(fs::path("/backups") / name);
        }
        folder.now = c.now;
        folder.live_birds = c.live_birds;
        // The lookup uses at(), which throws for an archive that isn't in the case, so a path made
        // up by the choice fails the test.
        folder.facts = [&](const fs::path& archive) {
            return c.archives.at(archive.filename().string());
        };

        std::set<std::string> removed;
        for (const auto& removal : backup_pruning::choose_removals(folder, c.quotas)) {
            // The service writes the reason in its log line, so a removal without one is an error.
            EXPECT_FALSE(removal.reason.empty());
            removed.insert(removal.archive.filename().string());
        }
        // Comparing whole sets catches both an archive removed wrongly and one left by mistake.
        EXPECT_EQ(removed, c.removed);
    }
}

// Facts are costly, as they come from inside an archive. With 15 of each kind, exactly at the
// quota, nothing has to go, so the callback must not run at all; it fails the test if it does.
TEST(BackupPruningTest, AKindWithinItsQuotaIsLeftAloneWithoutReadingAnyArchive) {
    backup_pruning::Folder folder;
    for (const auto& d : march(1, 15)) {
        folder.archives.push_back(fs::path("/backups") / startup(d));
        folder.archives.push_back(fs::path("/backups") / manual(d));
    }
    folder.now = "20250320_080000";
    folder.facts = [](const fs::path& archive) -> std::optional<ArchiveFacts> {
        ADD_FAILURE() << "read " << archive;
        return std::nullopt;
    };
    EXPECT_TRUE(backup_pruning::choose_removals(folder, {}).empty());
}

// With the clock at 10 March 2025, the order is 0303, 0302, then the two names of 2026, newest
// first, and last the name that holds no time. The kind of archive plays no part.
TEST(BackupPruningTest, TheOrderReadsNamesAfterThePresentAsOlderThanAnyUpToIt) {
    std::vector<fs::path> archives = {startup("0302"), manual("2026-0101"), "copia.zip",
                                      before_restore("0303"), startup("2026-0301")};
    backup_pruning::rank_newest_first(archives, "20250310_080000");
    std::vector<std::string> names;
    names.reserve(archives.size());
    for (const auto& archive : archives) {
        names.push_back(archive.string());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{before_restore("0303"), startup("0302"),
                                        startup("2026-0301"), manual("2026-0101"), "copia.zip"}));
}

// Each refused name departs from the pattern in one place: a time of five digits, a hyphen for the
// underscore, a letter in the date, something after ".zip", or a capital at the start.
TEST(BackupPruningTest, OnlyTheProgramsOwnNamesAreRead) {
    struct Name {
        const char* file;
        bool parsed;
    };
    const Name names[] = {{"plumaris_startup_20250301_080000.zip", true},
                          {"plumaris_before_restore_20250301_080000.zip", true},
                          {"plumaris_backup_20250301_080000.zip", true},
                          {"plumaris_backup_20250301_08000.zip", false},
                          {"plumaris_backup_20250301-080000.zip", false},
                          {"plumaris_backup_2025030a_080000.zip", false},
                          {"plumaris_backup_20250301_080000.zip.Ab12Cd", false},
                          {"Plumaris_backup_20250301_080000.zip", false}};
    for (const auto& name : names) {
        EXPECT_EQ(backup_pruning::parse_name(name.file).has_value(), name.parsed) << name.file;
    }
}

}  // namespace
}  // namespace plumaris::testing
