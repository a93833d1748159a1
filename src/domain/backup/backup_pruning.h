#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "domain/backup/backup_manifest.h"

// Which archives of the backups folder go. The decision reads the time written
// in each archive's name, never the file's modification time (a copy or a sync
// tool changes that), and holds against a clock set wrong: an archive named
// after the present was made while the clock ran ahead of where it stands now,
// so it counts as older than every archive named up to now.
namespace plumaris::backup_pruning {

enum class Kind { startup, manual, before_restore };

// An archive's name as the program gives it: the kind's prefix, the local time as
// "%Y%m%d_%H%M%S", ".zip". Absent for any other name: such an archive was put
// there by hand and is never removed.
struct Named {
    Kind kind;
    std::string time;  // "20250301_091502"; in this form text order is time order
};
std::optional<Named> parse_name(const std::string& file_name);
const char* prefix_of(Kind kind);

// How many archives of each kind stay. The archives of an empty register (a
// database started anew while the real one is missing) have a quota of their own
// in each kind and never take the place of a register's that holds data.
struct Quotas {
    int startup = 15;  // two weeks and a day of daily archives
    int manual = 15;
    int before_restore = 10;
    int empty_register = 3;
};

struct Removal {
    std::filesystem::path archive;
    std::string reason;  // for the log, a Portuguese clause
};

struct Folder {
    std::vector<std::filesystem::path> archives;
    std::string now;                                // the present as "%Y%m%d_%H%M%S"
    std::set<std::filesystem::path> made_this_run;  // always kept
    std::int64_t live_birds = 0;                    // birds of the live database
    // What an archive holds, asked only when the decision needs it; absent when it
    // cannot be read.
    std::function<std::optional<backup_manifest::ArchiveFacts>(const std::filesystem::path&)> facts;
};

// Beyond its kind's quota, an archive goes, oldest first, except: one made by this
// run; the newest archive made before a restore; and the newest archive holding
// more birds than the live database (the register as it was before something
// went wrong with it). A kind within its quota is left alone without reading any
// archive.
std::vector<Removal> choose_removals(const Folder& folder, const Quotas& quotas);

// The archives in the order the decision takes as newest first; names without a
// time come last.
void rank_newest_first(std::vector<std::filesystem::path>& archives, const std::string& now);

}  // namespace plumaris::backup_pruning
