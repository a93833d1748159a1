#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/models/bird.h"
#include "store/repositories/bird_rows.h"

// The rows of the birds list: each bird with its indicators and the colour tag of
// its row, and the dashboard's alert filters over them.
namespace plumaris::birds {

// The dashboard's filters: birds without a sex, birds without a ring.
enum class AlertFilter { missing_sex, missing_ring };

// "missing_sex" or "missing_ring"; absent for any other key.
std::optional<AlertFilter> alert_filter_from_key(const std::string& key);

struct BirdListRow {
    Bird bird;
    // The indicators joined by " • ", or "Completa".
    std::string flags_text;
    // "danger", "warning", "info" or "ok": the row's background.
    std::string tag;
};

bool misses_sex(const Bird& bird);
bool misses_ring(const Bird& bird);

BirdListRow bird_list_row(BirdListEntry&& entry);
inline BirdListRow bird_list_row(const BirdListEntry& entry) {
    return bird_list_row(BirdListEntry(entry));
}

// The rows of one list in its order; with a filter, only the birds it asks for.
std::vector<BirdListRow> bird_list_rows(std::vector<BirdListEntry> entries,
                                        std::optional<AlertFilter> filter);

}  // namespace plumaris::birds
