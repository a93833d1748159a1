#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "protocol.h"

// What the children said (protocol.h), kept by the parent across every kill:
// the units reported committed, which must all be in the register, and the
// unit each kill fell in.
namespace plumaris::fault_injection {

class Ledger {
  public:
    // One line of the child.
    void take(const std::string& line);
    // Called at every kill, after the child's last line: counts the unit it fell in.
    void killed();

    // Every key reported committed, by kind, since the first kill.
    const std::vector<std::string>& done(Unit kind) const { return done_[static_cast<int>(kind)]; }
    std::size_t done_total() const;
    // How many of the kills fell inside a unit of the kind (its "inicio" said,
    // its "feito" not).
    int kills_inside(Unit kind) const { return kills_inside_[static_cast<int>(kind)]; }
    int kills_between_units() const { return kills_between_; }

    // The migrations said begun since the last check (their files); a reported
    // one must be migrated, another one whole in either shape.
    std::vector<std::string> take_new_migrations();
    // The archives reported made since the last check.
    std::vector<std::string> take_new_backups();
    // What the second register may hold after a kill: what the last restore
    // reported put there, or (until it reports) what the restore under way
    // said it was putting.
    const std::optional<std::string>& restored() const { return restored_; }
    const std::optional<std::string>& restoring() const { return restoring_; }
    // What the check found there, the one state the next kill may keep.
    void settle_restored(const std::string& counts);

    // The archives of the backups folder already found valid, which need no
    // second look (an archive is written once, under a temporary name).
    std::set<std::string>& validated_archives() { return validated_archives_; }

  private:
    std::set<std::string> validated_archives_;
    std::array<std::vector<std::string>, UNIT_KINDS> done_;
    std::array<int, UNIT_KINDS> kills_inside_{};
    int kills_between_ = 0;
    std::optional<Unit> current_;
    std::vector<std::string> new_migrations_;
    std::vector<std::string> new_backups_;
    std::optional<std::string> restored_;
    std::optional<std::string> restoring_;
};

}  // namespace plumaris::fault_injection
