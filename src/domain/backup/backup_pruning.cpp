/*
 * Decides which archives to delete from their names, their contents and a quota per kind, and
 * touches no file itself. A file name is parsed into a kind and a time; choose_removals sorts the
 * recognised archives newest first, walks each kind that is over its quota, and returns what falls
 * beyond it with a reason. Contents are asked through the folder's facts callback and remembered
 * for the length of one decision. rank_newest_first applies the same time order to a plain list of
 * paths.
 */
#include "domain/backup/backup_pruning.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "util/path_text.h"

namespace plumaris::backup_pruning {

namespace fs = std::filesystem;

namespace {

constexpr Kind KINDS[] = {Kind::startup, Kind::manual, Kind::before_restore};
constexpr std::size_t TIME_LENGTH = 15;  // "20250301_091502"

bool time_text(const std::string& text) {
    if (text.size() != TIME_LENGTH || text[8] != '_') {
        return false;
    }
    for (std::size_t i = 0; i < TIME_LENGTH; ++i) {
        // The cast matters: isdigit is undefined for a negative char, which a non-ASCII byte in a
        // file name can give.
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

int quota_of(Kind kind, const Quotas& quotas) {
    switch (kind) {
        case Kind::startup:
            return quotas.startup;
        case Kind::manual:
            return quotas.manual;
        case Kind::before_restore:
            break;
    }
    return quotas.before_restore;
}

const char* kind_name(Kind kind) {
    switch (kind) {
        case Kind::startup:
            return "de arranque";
        case Kind::manual:
            return "manuais";
        case Kind::before_restore:
            break;
    }
    return "de antes de um restauro";
}

// Newest first; named after the present counts as older than anything named up to it.
bool newer(const std::string& a_time, const std::string& b_time, const std::string& now) {
    // With now at 20250301_120000, an archive of 20250401_080000 is ahead and one of
    // 20250228_090000 is not, so the February one ranks as newer. Two on the same side of now
    // compare by their text.
    const bool a_ahead = a_time > now;
    const bool b_ahead = b_time > now;
    if (a_ahead != b_ahead) {
        return b_ahead;
    }
    return a_time > b_time;
}

struct Entry {
    fs::path path;
    Named named;
};

// Remembers each answer, an unreadable archive's absence included, so that the quota walk and the
// later search for birds ask the callback once per archive. The references handed out stay valid
// as more are added, since std::map does not move its nodes.
class Facts {
  public:
    explicit Facts(const Folder& folder) : folder_(folder) {}
    const std::optional<backup_manifest::ArchiveFacts>& of(const fs::path& archive) {
        auto it = known_.find(archive);
        if (it == known_.end()) {
            it = known_.emplace(archive, folder_.facts(archive)).first;
        }
        return it->second;
    }

  private:
    const Folder& folder_;
    std::map<fs::path, std::optional<backup_manifest::ArchiveFacts>> known_;
};

}  // namespace

const char* prefix_of(Kind kind) {
    switch (kind) {
        case Kind::startup:
            return "plumaris_startup_";
        case Kind::manual:
            return "plumaris_backup_";
        case Kind::before_restore:
            break;
    }
    return "plumaris_before_restore_";
}

std::optional<Named> parse_name(const std::string& file_name) {
    for (Kind kind : KINDS) {
        const std::string prefix = prefix_of(kind);
        // The exact length leaves no room for an added suffix:
        // "plumaris_backup_20250301_091502.zip" is 16 + 15 + 4 = 35 characters.
        if (file_name.size() == prefix.size() + TIME_LENGTH + 4 &&
            file_name.compare(0, prefix.size(), prefix) == 0 &&
            file_name.compare(file_name.size() - 4, 4, ".zip") == 0) {
            std::string time = file_name.substr(prefix.size(), TIME_LENGTH);
            if (time_text(time)) {
                return Named{kind, std::move(time)};
            }
        }
    }
    return std::nullopt;
}

void rank_newest_first(std::vector<fs::path>& archives, const std::string& now) {
    auto time_of = [](const fs::path& archive) {
        const auto named = parse_name(utf8_of(archive.filename()));
        return named ? named->time : std::string();
    };
    std::stable_sort(archives.begin(), archives.end(), [&](const fs::path& a, const fs::path& b) {
        const std::string a_time = time_of(a);
        const std::string b_time = time_of(b);
        if (a_time.empty() != b_time.empty()) {
            return b_time.empty();  // a name without a time says nothing of its age: last
        }
        return a_time != b_time ? newer(a_time, b_time, now) : a > b;
    });
}

std::vector<Removal> choose_removals(const Folder& folder, const Quotas& quotas) {
    std::vector<Entry> entries;
    for (const auto& archive : folder.archives) {
        if (auto named = parse_name(utf8_of(archive.filename()))) {
            entries.push_back({archive, *named});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        return a.named.time != b.named.time ? newer(a.named.time, b.named.time, folder.now)
                                            : a.path > b.path;
    });
    Facts facts(folder);
    auto is_empty = [&](const fs::path& archive) {
        const auto& known = facts.of(archive);
        // An archive that cannot be read counts as one holding data, so the smaller quota for
        // empty registers is not applied to it.
        return known && known->empty_register();
    };

    std::vector<Removal> removals;
    for (Kind kind : KINDS) {
        const int quota = quota_of(kind, quotas);
        const auto in_kind = std::count_if(entries.begin(), entries.end(),
                                           [&](const Entry& e) { return e.named.kind == kind; });
        // Empty archives count here too: ten of them under a quota of 15 all stay, though the
        // limit for empty ones is 3.
        if (in_kind <= quota) {
            continue;
        }
        int kept = 0;
        int kept_empty = 0;
        bool newest_before_restore = kind == Kind::before_restore;
        for (const auto& entry : entries) {
            if (entry.named.kind != kind) {
                continue;
            }
            const bool empty = is_empty(entry.path);
            // With quotas of 15 and 3, twenty archives of which five are empty lose only the two
            // oldest empty ones.
            int& count = empty ? kept_empty : kept;
            const int limit = empty ? quotas.empty_register : quota;
            const bool protect =
                folder.made_this_run.count(entry.path) > 0 || newest_before_restore;
            newest_before_restore = false;
            if (protect || count < limit) {
                // A protected archive still takes up a place in its quota, so protection does not
                // raise the number kept by itself.
                ++count;
                continue;
            }
            removals.push_back(
                {entry.path, empty ? "de um registo vazio, além dos " +
                                         std::to_string(quotas.empty_register) + " mais recentes"
                                   : "além dos " + std::to_string(quota) + " backups " +
                                         kind_name(kind) + " mais recentes"});
        }
    }
    // Without removals there is nothing to withdraw, and the search below would read archives for
    // no gain.
    if (removals.empty()) {
        return removals;
    }
    // The newest register that held more birds than the live one stays, whatever
    // its kind and age.
    for (const auto& entry : entries) {
        const auto& known = facts.of(entry.path);
        // The search crosses all kinds and stops at the first match, even one that was staying
        // anyway, so at most one removal is withdrawn.
        if (known && known->birds > folder.live_birds) {
            removals.erase(
                std::remove_if(removals.begin(), removals.end(),
                               [&](const Removal& r) { return r.archive == entry.path; }),
                removals.end());
            break;
        }
    }
    return removals;
}

}  // namespace plumaris::backup_pruning
