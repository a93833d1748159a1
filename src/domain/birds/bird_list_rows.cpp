/*
 * Turns bird entries into list rows, each with the bird, a line of indicators and a colour-like
 * tag. facts_of works out the shared findings once, and flags_text and row_tag both read them, so
 * text and tag rest on the same reading of sex, ring and status.
 */
#include "domain/birds/bird_list_rows.h"

#include "domain/alerts/alert_rules.h"
#include "domain/birds/bird_texts.h"
#include "store/models/vocabulary.h"
#include "util/validation.h"

namespace plumaris::birds {

namespace {

// A price of zero counts as no price, the same as an absent one.
bool priced(const std::optional<double>& price) {
    return price && *price != 0;
}

// What a row's indicators and tag read of the bird, each computed once.
struct RowFacts {
    bool no_sex;
    bool no_ring;
    std::string status;  // trimmed, ASCII lower-cased
    bool left_stock;     // sold, dead or transferred
};

RowFacts facts_of(const Bird& bird) {
    // Filled by position, so the order must match the fields of RowFacts; swapping the two leading
    // bools would still compile. left_stock starts false because it is derived from the status
    // stored here.
    RowFacts facts{alerts::misses_sex(bird.sex), alerts::misses_ring(bird.ring_number),
                   status_key(bird.status), false};
    facts.left_stock =
        vocabulary::contains_any(facts.status, vocabulary::LISTED_LEFT_STOCK_FRAGMENTS);
    return facts;
}

std::string flags_text(const BirdListEntry& entry, const RowFacts& facts) {
    const Bird& bird = entry.bird;
    std::string text;
    // Puts the separator before each indicator except the first, so the text never starts or ends
    // with one.
    auto add = [&text](std::string_view indicator) {
        if (!text.empty()) {
            text += " • ";
        }
        text += indicator;
    };
    if (facts.no_sex) {
        add("Sem sexo");
    }
    if (facts.no_ring) {
        add("Sem anilha");
    }
    if (entry.has_birth_record) {
        add("Postura ligada");
    }
    if (entry.has_parents) {
        add("Pais ligados");
    }
    if (status_key(bird.origin).starts_with(vocabulary::BOUGHT_PT)) {
        add("Compra");
    }
    if (priced(bird.purchase_price)) {
        add("Compra €" + two_decimals(*bird.purchase_price));
    }
    // The three status tests and the sale price are independent, so one bird can show several of
    // these: a sale price appears even when the status does not say sold.
    if (vocabulary::contains_any(facts.status, vocabulary::LISTED_SOLD_FRAGMENTS)) {
        add("Vendida");
    }
    if (vocabulary::contains_any(facts.status, vocabulary::DEAD_FRAGMENTS)) {
        add("Falecida");
    }
    if (vocabulary::contains_any(facts.status, vocabulary::TRANSFERRED_FRAGMENTS)) {
        add("Transferida");
    }
    if (priced(bird.sale_price)) {
        add("Venda €" + two_decimals(*bird.sale_price));
    }
    // Statuses of the active stock other than "Ativa", such as "Retida" and "Reservada".
    if (!facts.status.empty() && !vocabulary::is_one_of(facts.status, vocabulary::ACTIVE_WORDS) &&
        !facts.left_stock) {
        // Shows the status as typed, without outer spaces, rather than the lower-cased key used
        // for the comparisons.
        add(validation::trimmed(bird.status));
    }
    // No indicator at all means nothing to point out, so the row reads "Completa".
    return text.empty() ? "Completa" : text;
}

// The first match wins, from most to least pressing: a sold bird without a ring is "danger", not
// "warning". A nonzero sale price alone is enough for "warning", even on a bird still in stock.
const char* row_tag(const BirdListEntry& entry, const RowFacts& facts) {
    if (facts.no_sex || facts.no_ring) {
        return "danger";
    }
    if (facts.left_stock || priced(entry.bird.sale_price)) {
        return "warning";
    }
    if (entry.has_birth_record || entry.has_parents) {
        return "info";
    }
    return "ok";
}

}  // namespace

BirdListRow bird_list_row(BirdListEntry&& entry) {
    const RowFacts facts = facts_of(entry.bird);
    // Must come before the move below, because it reads the bird's status and origin texts.
    std::string flags = flags_text(entry, facts);
    return {std::move(entry.bird), std::move(flags), row_tag(entry, facts)};
}

std::vector<BirdListRow> bird_list_rows(std::vector<BirdListEntry> entries,
                                        std::optional<alerts::AlertFilter> filter) {
    std::vector<BirdListRow> rows;
    rows.reserve(entries.size());
    for (BirdListEntry& entry : entries) {
        // Tested while the entry is still whole, before its bird is moved into a row. Without a
        // filter every entry is kept, and the order of the entries is preserved.
        if (filter && !alerts::keeps_bird(*filter, entry.bird.sex, entry.bird.ring_number)) {
            continue;
        }
        rows.push_back(bird_list_row(std::move(entry)));  // built in place
    }
    return rows;
}

}  // namespace plumaris::birds
