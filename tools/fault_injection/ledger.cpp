/*
 * Turns the lines of the children into what the checks compare with the disk. The unit under way
 * is remembered from its begin line to its done line, so a kill is charged to that unit, or to the
 * gap between units. All lines left in the pipe must therefore be taken before the kill is noted.
 */
#include "ledger.h"

#include <numeric>
#include <sstream>
#include <utility>

namespace plumaris::fault_injection {

namespace {

// The words of a line after the first `skip`, joined by blanks.
std::string rest_of(std::istringstream& words) {
    // Reads on from where the stream stands, and runs of blanks shrink to one.
    std::string rest;
    std::string word;
    while (words >> word) {
        rest += (rest.empty() ? "" : " ") + word;
    }
    return rest;
}

}  // namespace

void Ledger::take(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    std::string kind_name;
    words >> verb >> kind_name;
    const auto kind = unit_named(kind_name);
    if (!kind) {
        return;  // "pronto", or a line a kill cut short
    }
    if (verb == BEGIN) {
        current_ = kind;
        // The unit's own line, said once its file or archive is known.
        const std::string data = rest_of(words);
        // A begin line without data only marks the unit as under way.
        if (*kind == Unit::migration && !data.empty()) {
            new_migrations_.push_back(data);
        } else if (*kind == Unit::restore && !data.empty()) {
            restoring_ = data;
        }
    } else if (verb == DONE) {
        current_.reset();
        std::string key;
        words >> key;
        done_[static_cast<int>(*kind)].push_back(key);
        if (*kind == Unit::backup) {
            new_backups_.push_back(key);
        } else if (*kind == Unit::restore) {
            // The key is already consumed: after verb and kind, "k 12 5 3" leaves "12 5 3".
            restored_ = rest_of(words);
            restoring_.reset();
        }
    }
}

void Ledger::killed() {
    if (current_) {
        ++kills_inside_[static_cast<int>(*current_)];
    } else {
        ++kills_between_;
    }
    // The restore under way is kept, since the check still needs its counts.
    current_.reset();
}

std::size_t Ledger::done_total() const {
    return std::accumulate(done_.begin(), done_.end(), std::size_t{0},
                           [](std::size_t sum, const auto& keys) { return sum + keys.size(); });
}

void Ledger::settle_restored(const std::string& counts) {
    restored_ = counts;
    restoring_.reset();
}

std::vector<std::string> Ledger::take_new_migrations() {
    return std::exchange(new_migrations_, {});
}

std::vector<std::string> Ledger::take_new_backups() {
    return std::exchange(new_backups_, {});
}

}  // namespace plumaris::fault_injection
