#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/alerts/alert_filter.h"
#include "store/models/bird.h"
#include "store/repositories/bird_rows.h"

// The rows of the birds list: each bird with its indicators and the colour tag of
// its row, and the dashboard's alert filters over them.
namespace plumaris::birds {

struct BirdListRow {
    Bird bird;
    // The indicators joined by " • ", or "Completa".
    std::string flags_text;
    // "danger", "warning", "info" or "ok": the row's background.
    std::string tag;
};

BirdListRow bird_list_row(BirdListEntry&& entry);
inline BirdListRow bird_list_row(const BirdListEntry& entry) {
    return bird_list_row(BirdListEntry(entry));
}

// The rows of one list in its order; with a filter (missing_sex or missing_ring),
// only the birds it asks for.
std::vector<BirdListRow> bird_list_rows(std::vector<BirdListEntry> entries,
                                        std::optional<alerts::AlertFilter> filter);

}  // namespace plumaris::birds
