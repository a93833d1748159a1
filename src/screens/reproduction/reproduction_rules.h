#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/models/clutch.h"

// The figures of the reproduction overview that need no widget and no database:
// percentages, the text bar, the egg counts of a clutch, the timing alert of a
// pair, the look of a reproductive state and the banner.
namespace plumaris::reproduction {

// Born of eggs as a whole percent, an exact half going to the even neighbour
// (5 of 8 gives 62, 3 of 8 gives 38); 0 without eggs.
int whole_percent(int born, int eggs);

// "[■■■■■■      ] 69%": one filled square per whole ten of the success (limited
// to 0 … 100), blanks up to ten, then the success.
std::string progress_text(int success);

// What a clutch adds to a pair's figures. Only the eggs that hold data count
// (the counted eggs of the clutch figures); an egg is fertile when it hatched or
// its status says so, born when it hatched; the eggs of an open clutch that may
// still hatch are awaited (the clutch figures' rule), neither born nor lost.
struct EggCounts {
    int eggs = 0;
    int fertile = 0;
    int born = 0;
    int awaited = 0;

    int losses() const { return eggs > born + awaited ? eggs - born - awaited : 0; }
    // The eggs whose outcome is known, over which the success is taken.
    int known() const { return eggs - awaited; }
    EggCounts& operator+=(const EggCounts& other);
    bool operator==(const EggCounts&) const = default;
};

// "fertil", "fértil", "fecundado" or "fertile", whatever the case and the blanks
// around it.
bool is_fertile_status(std::string_view egg_status);
// today: the local date by which an egg is still awaited (the clock's without it).
EggCounts count_eggs(const Clutch& clutch, const std::string& today);
EggCounts count_eggs(const Clutch& clutch);

enum class AlertLevel { none, warning, danger };

// Days since the last clutch was laid: 18 to 25 is a likely hatch ("warning"),
// more than 35 an overdue clutch ("danger"); anything else, or no days, none.
AlertLevel level_for_days(std::optional<int> days);
// The clutches of a pair in the service's order (newest first): the last clutch
// is the one with the greatest lay-date text, the first of equals; its whole
// days from the lay date to `today` give the level. No clutch, or a lay date that
// is not a date, gives none.
AlertLevel alert_level(const std::vector<Clutch>& clutches, const std::string& today);

// How a reproductive state's tone shows: its icon and its state class ("green",
// "yellow" or "red").
struct ToneLook {
    const char* icon;
    const char* tag;
};
ToneLook tone_look(std::string_view tone);

// The banner of the overview: the pair it names (none when there is no alert),
// its message and its level ("warning", "danger", or "info" when cleared).
struct Banner {
    std::optional<std::int64_t> pair_id;
    std::string message;
    std::string level;
    bool operator==(const Banner&) const = default;
};

inline constexpr const char* NO_ALERT_MESSAGE = "Sem alertas ativos de reprodução.";

struct PairAlert {
    std::int64_t pair_id = 0;
    AlertLevel level = AlertLevel::none;
};
// The first pair with a likely hatch wins at once; failing that, the first with
// an overdue clutch; failing that, no alert.
Banner choose_banner(const std::vector<PairAlert>& pairs);

}  // namespace plumaris::reproduction
