/*
 * Turns bird entries into list rows, each with the bird, a text of indicators and a tag for its
 * state. bird_list_rows drops the entries the filter excludes and moves the others through
 * bird_list_row, which asks indicators and row_tag. Filter, text and tag share misses_sex and
 * misses_ring, so they agree on which birds lack data.
 */
#include "shared/birds/bird_list_rows.h"

#include "shared/birds/bird_texts.h"
#include "shared/validation.h"

namespace plumaris::birds {

namespace {

// A price of 0 counts as no price, just like an absent one.
bool priced(const std::optional<double>& price) {
    return price && *price != 0;
}

bool active_code(const std::string& key) {
    return key == "ativa" || key == "ativo" || key == "active";
}

std::vector<std::string> indicators(const BirdListEntry& entry) {
    const Bird& bird = entry.bird;
    std::vector<std::string> out;
    if (misses_sex(bird)) {
        out.emplace_back("Sem sexo");
    }
    if (misses_ring(bird)) {
        out.emplace_back("Sem anilha");
    }
    if (entry.has_birth_record) {
        out.emplace_back("Postura ligada");
    }
    if (entry.has_parents) {
        out.emplace_back("Pais ligados");
    }
    // Only the start of the origin counts, whereas the status stems below may stand anywhere in
    // the key.
    if (status_key(bird.origin).starts_with("compr")) {
        out.emplace_back("Compra");
    }
    if (priced(bird.purchase_price)) {
        out.push_back("Compra €" + two_decimals(*bird.purchase_price));
    }
    const std::string status = status_key(bird.status);
    if (contains_any(status, {"vend"})) {
        out.emplace_back("Vendida");
    }
    if (contains_any(status, {"falec", "morr", "dead"})) {
        out.emplace_back("Falecida");
    }
    if (contains_any(status, {"transfer"})) {
        out.emplace_back("Transferida");
    }
    if (priced(bird.sale_price)) {
        out.push_back("Venda €" + two_decimals(*bird.sale_price));
    }
    // Statuses of the active stock other than "Ativa", such as "Retida" and "Reservada".
    if (!status.empty() && !active_code(status) &&
        !contains_any(status, {"vend", "falec", "morr", "dead", "transfer"})) {
        out.emplace_back(validation::trimmed(bird.status));
    }
    return out;
}

// The first match wins, so a sold bird without a ring is "danger", not "warning", though its text
// still lists "Vendida".
std::string row_tag(const BirdListEntry& entry) {
    const Bird& bird = entry.bird;
    if (misses_sex(bird) || misses_ring(bird)) {
        return "danger";
    }
    if (contains_any(status_key(bird.status), {"vend", "falec", "morr", "dead", "transfer"}) ||
        priced(bird.sale_price)) {
        return "warning";
    }
    if (entry.has_birth_record || entry.has_parents) {
        return "info";
    }
    return "ok";
}

}  // namespace

// An unknown key gives no filter, which bird_list_rows takes as showing every entry.
std::optional<AlertFilter> alert_filter_from_key(const std::string& key) {
    if (key == "missing_sex") {
        return AlertFilter::missing_sex;
    }
    if (key == "missing_ring") {
        return AlertFilter::missing_ring;
    }
    return std::nullopt;
}

bool misses_sex(const Bird& bird) {
    return bird.sex.empty() || bird.sex == "U";
}

bool misses_ring(const Bird& bird) {
    // A ring number made only of blanks counts as missing.
    return validation::trimmed(bird.ring_number).empty();
}

BirdListRow bird_list_row(BirdListEntry entry) {
    std::string flags;
    for (const std::string& indicator : indicators(entry)) {
        flags += flags.empty() ? indicator : " • " + indicator;
    }
    // Worked out before the return, whose braces are evaluated left to right: by the time a later
    // element is reached, the bird has been moved out.
    std::string tag = row_tag(entry);
    return {std::move(entry.bird), flags.empty() ? "Completa" : std::move(flags), std::move(tag)};
}

std::vector<BirdListRow> bird_list_rows(std::vector<BirdListEntry> entries,
                                        std::optional<AlertFilter> filter) {
    std::vector<BirdListRow> rows;
    rows.reserve(entries.size());
    for (BirdListEntry& entry : entries) {
        // An absent filter equals neither value, so both tests let the entry through.
        if (filter == AlertFilter::missing_sex && !misses_sex(entry.bird)) {
            continue;
        }
        if (filter == AlertFilter::missing_ring && !misses_ring(entry.bird)) {
            continue;
        }
        rows.push_back(bird_list_row(std::move(entry)));
    }
    return rows;
}

}  // namespace plumaris::birds
