/*
 * Holds the arithmetic and the fixed choices behind the reproduction figures: rounding, egg
 * counts, alert levels, icons and the banner. The egg counts of a clutch feed the percentage and
 * its bar, while the lay date of the last clutch feeds the level from which the banner is chosen.
 * The functions share no state; the day is passed in, except in the shorter count_eggs, which asks
 * the clock.
 */
#include "screens/reproduction/reproduction_rules.h"

#include <algorithm>

#include "domain/clutches/clutch_figures.h"
#include "domain/clutches/clutch_rules.h"
#include "store/models/vocabulary.h"
#include "util/clock.h"
#include "util/validation.h"

namespace plumaris::reproduction {

int whole_percent(int born, int eggs) {
    if (eggs <= 0) {
        return 0;
    }
    // In whole numbers, so an exact half is known to be one.
    const long long scaled = 100LL * born;
    // The product was widened to long long first, since a hundred times an int could overflow it.
    long long quotient = scaled / eggs;
    const long long twice_rest = 2 * (scaled % eggs);
    // Doubling the remainder compares it with a half without fractions: 1 of 8 is 12 rest 4, an
    // exact half on an even 12, so it stays; 7 of 8 is 87 rest 4, odd, so it becomes 88.
    if (twice_rest > eggs || (twice_rest == eggs && quotient % 2 != 0)) {
        ++quotient;
    }
    return static_cast<int>(quotient);
}

std::string progress_text(int success) {
    // The division drops the units, so 9 fills no square. The clamp bounds the squares only; the
    // number after the bar is printed as given.
    const int filled = std::clamp(success, 0, 100) / 10;
    std::string text = "[";
    for (int i = 0; i < 10; ++i) {
        text += i < filled ? "■" : " ";
    }
    return text + "] " + std::to_string(success) + "%";
}

EggCounts& EggCounts::operator+=(const EggCounts& other) {
    eggs += other.eggs;
    fertile += other.fertile;
    born += other.born;
    awaited += other.awaited;
    return *this;
}

bool is_fertile_status(std::string_view egg_status) {
    // SQLite's lower() and ascii_lower fold A to Z only; the one capital the
    // four words can hold beyond them is the É of FÉRTIL.
    std::string key = validation::ascii_lower(std::string(validation::trimmed(egg_status)));
    if (const auto pos = key.find("\xC3\x89"); pos != std::string::npos) {
        // Both letters take two bytes in UTF-8, so the rest of the word stays in place.
        key.replace(pos, 2, "\xC3\xA9");
    }
    return vocabulary::is_one_of(key, vocabulary::FERTILE_EGGS);
}

EggCounts count_eggs(const Clutch& clutch) {
    return count_eggs(clutch, clock::today_iso());
}

EggCounts count_eggs(const Clutch& clutch, const std::string& today) {
    EggCounts counts;
    counts.eggs = clutch_figures::summary(clutch).eggs;
    counts.awaited = clutch_figures::awaited_eggs(clutch, today);
    for (const auto& egg : clutch.eggs) {
        const bool hatched = !clutch_rules::is_blank(egg.hatch_date);
        counts.born += hatched ? 1 : 0;
        // The whole "or" is the condition of the choice, so a hatched egg counts as fertile once,
        // whatever its status says.
        counts.fertile += hatched || is_fertile_status(egg.egg_status) ? 1 : 0;
    }
    return counts;
}

AlertLevel level_for_days(std::optional<int> days) {
    if (!days) {
        return AlertLevel::none;
    }
    // Both ends count: day 17 is quiet, 18 and 25 warn, 26 to 35 are quiet again and 36 is
    // overdue. A lay date in the future gives negative days and no alert.
    if (*days >= 18 && *days <= 25) {
        return AlertLevel::warning;
    }
    if (*days > 35) {
        return AlertLevel::danger;
    }
    return AlertLevel::none;
}

AlertLevel alert_level(const std::vector<Clutch>& clutches, const std::string& today) {
    const Clutch* last = nullptr;
    for (const auto& clutch : clutches) {
        // An empty lay date is the smallest text, so it loses to any clutch that has one.
        if (!last || clutch.lay_date > last->lay_date) {
            last = &clutch;
        }
    }
    if (!last) {
        return AlertLevel::none;
    }
    const auto laid = clutch_rules::date_key(last->lay_date);
    const auto now = clutch_rules::date_key(today);
    if (!laid || !now) {
        return AlertLevel::none;
    }
    // Laid on 1 March and seen on 21 March, a clutch is 20 days old, which gives a warning.
    return level_for_days(*now - *laid);
}

ToneLook tone_look(std::string_view tone) {
    if (tone == "success") {
        return {"🟢", "green"};
    }
    if (tone == "warning") {
        return {"🟡", "yellow"};
    }
    if (tone == "danger") {
        return {"🔴", "red"};
    }
    // "neutral", and the "red" tone of an ended pair.
    return {"⚪", "yellow"};
}

// The level is searched before the position: with pair 7 overdue and pair 9 near hatching, in that
// order, the banner names 9. Position only settles ties within one level.
Banner choose_banner(const std::vector<PairAlert>& pairs) {
    const auto first = [&](AlertLevel level) {
        return std::find_if(pairs.begin(), pairs.end(),
                            [level](const PairAlert& pair) { return pair.level == level; });
    };
    if (auto hatch = first(AlertLevel::warning); hatch != pairs.end()) {
        return {
            hatch->pair_id,
            "🐣 Eclosão provável — Casal " + std::to_string(hatch->pair_id) + " • clicar para abrir",
            "warning"};
    }
    if (auto late = first(AlertLevel::danger); late != pairs.end()) {
        return {late->pair_id,
                "⚠️ Postura atrasada — Casal " + std::to_string(late->pair_id) +
                    " • clicar para abrir",
                "danger"};
    }
    return {std::nullopt, NO_ALERT_MESSAGE, "info"};
}

}  // namespace plumaris::reproduction
