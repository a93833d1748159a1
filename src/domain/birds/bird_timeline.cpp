/*
 * Turns a bird's record into a list of dated lines for display. Small functions each add the
 * events of one part of the record, leaving a date empty where it is unknown. The collected list
 * is then stripped of repeats, given a dash for empty dates and sorted, and a bird without events
 * gets a single placeholder line.
 */
#include "domain/birds/bird_timeline.h"

#include <algorithm>
#include <tuple>

#include "domain/birds/bird_texts.h"
#include "domain/health/treatment_calendar.h"
#include "store/models/vocabulary.h"
#include "util/validation.h"

namespace plumaris::birds {

namespace {

// Stands for a missing date and is also how the sort recognises undated events, so both uses must
// keep the same text.
constexpr const char* DASH = "—";

// Only an absent price is left out: 0 still gives " • €0.00".
std::string price_part(const std::optional<double>& price) {
    return price ? " • €" + two_decimals(*price) : "";
}

// "Kiwi" with ring "PT-1" gives "Kiwi [PT-1]", a blank name with that ring gives "PT-1" without
// brackets, and two empty texts give "Parceiro sem nome [sem anilha]".
std::string partner_part(const std::string& name, const std::string& ring) {
    if (validation::trimmed(name).empty() && !validation::trimmed(ring).empty()) {
        return ring;  // a partner without a name goes by its ring
    }
    return or_text(name, "Parceiro sem nome") + " [" + or_text(ring, "sem anilha") + "]";
}

void add_own_events(const Bird& bird, std::vector<TimelineEvent>& events) {
    if (!bird.birth_date.empty()) {
        events.push_back({bird.birth_date, "🟢 Nascimento",
                          bird.name + " nasceu" +
                              (bird.ring_number.empty() ? "" : " com anilha " + bird.ring_number) +
                              "."});
    }
}

// The hatch date is preferred and the lay date stands in for it; with both empty the event is kept
// as undated.
void add_birth_record(const std::optional<BirthRecord>& birth, std::vector<TimelineEvent>& events) {
    if (!birth) {
        return;
    }
    events.push_back({or_text(birth->hatch_date, birth->lay_date), "🟡 Postura",
                      "Origem na postura #" + std::to_string(birth->clutch_id) + " do casal #" +
                          std::to_string(birth->pair_id) + " • ovo " +
                          std::to_string(birth->egg_no)});
}

// A date or a price alone is enough to show a purchase, so one with only a price appears among the
// undated events.
void add_purchase(const Bird& bird, std::vector<TimelineEvent>& events) {
    if (bird.purchase_date.empty() && !bird.purchase_price) {
        return;
    }
    events.push_back({bird.purchase_date, "🟢 Compra",
                      "Entrada por compra" + price_part(bird.purchase_price) +
                          (bird.origin.empty() ? "" : " • origem: " + bird.origin)});
}

// One pair can give up to three lines: its start and end from the partner rows, and its breeding
// totals from the history. Each line needs its own date, and a row without one is skipped, not
// listed as undated.
void add_pairs(const BirdRecord& record, std::vector<TimelineEvent>& events) {
    for (const PartnerRow& partner : record.partners) {
        const std::string who = partner_part(partner.partner_name, partner.partner_ring);
        if (!partner.start_date.empty()) {
            events.push_back({partner.start_date, "❤️ Casal", "Início de casal com " + who});
        }
        if (!partner.end_date.empty()) {
            events.push_back({partner.end_date, "🔴 Fim casal", "Fim de casal com " + who});
        }
    }
    for (const ReproductionHistoryRow& row : record.history) {
        if (!row.last_event_date.empty()) {
            events.push_back({row.last_event_date, "🥚 Reprodução",
                              "Casal #" + std::to_string(row.pair_id) + " • " +
                                  std::to_string(row.clutches_total) + " postura(s) • " +
                                  std::to_string(row.eggs_total) + " ovo(s) • " +
                                  std::to_string(row.born_total) + " nascido(s)"});
        }
    }
}

void add_children(const BirdRecord& record, std::vector<TimelineEvent>& events) {
    for (const RelativeRow& child : record.children) {
        if (!child.birth_date.empty()) {
            events.push_back(
                {child.birth_date, "🐣 Filho",
                 "Filho: " + or_text(child.name, "Sem nome") +
                     (child.ring_number.empty() ? "" : " [" + child.ring_number + "]")});
        }
    }
}

// Sale data takes precedence: with a sale date or price the status goes into that line, and no
// separate status line is added.
void add_exit(const Bird& bird, std::vector<TimelineEvent>& events) {
    if (!bird.sale_date.empty() || bird.sale_price) {
        events.push_back({bird.sale_date, "🔵 Saída",
                          "Saída / venda" + price_part(bird.sale_price) +
                              " • estado: " + or_text(bird.status, DASH)});
    } else if (!bird.status.empty() &&
               !vocabulary::is_one_of(bird.status, vocabulary::ACTIVE_STOCK_STATUSES)) {
        // The first ten characters are the day part of the time stamp. It is the day the bird was
        // last written, as the record holds no date for the status itself.
        events.push_back(
            {first_characters(bird.updated_at, 10), "⚫ Estado", "Estado atual: " + bird.status});
    }
}

}  // namespace

namespace {

// "Enrofloxacina 0,2 ml (oral), 5 dias a cada 12 horas · Gaiola G1".
void add_treatments(const BirdRecord& record, std::vector<TimelineEvent>& events) {
    for (const Treatment& treatment : record.treatments) {
        std::string detail = treatment.product;
        if (!treatment.dose.empty()) {
            detail += " " + treatment.dose;
        }
        if (!treatment.route.empty()) {
            detail += " (" + treatment.route + ")";
        }
        // The count picks the singular only for 1: "1 dia", but "5 dias" and "0 dias".
        detail += ", " + std::to_string(treatment.days) +
                  (treatment.days == 1 ? " dia " : " dias ") +
                  health::interval_text(treatment.interval_hours);
        // Any other target adds nothing to the text.
        if (treatment.target == "cage") {
            detail += " · Gaiola " + treatment.cage_no;
        } else if (treatment.target == "species") {
            detail += " · toda a espécie";
        }
        events.push_back({treatment.start_date, "Tratamento", detail});
    }
}

}  // namespace

// The order of these calls shows only in the raw list, since order_timeline sorts on every field
// of an event.
std::vector<TimelineEvent> collect_timeline_events(const BirdRecord& record) {
    std::vector<TimelineEvent> events;
    add_own_events(record.bird, events);
    add_birth_record(record.birth_record, events);
    add_purchase(record.bird, events);
    add_pairs(record, events);
    add_children(record, events);
    add_exit(record.bird, events);
    add_treatments(record, events);
    return events;
}

std::vector<TimelineEvent> order_timeline(std::vector<TimelineEvent> events) {
    std::vector<TimelineEvent> kept;
    for (TimelineEvent& event : events) {
        // The event is compared before it is moved, and moved only when no equal one was kept.
        // Equality covers date, label and detail, so two children born on the same day both stay
        // if their names or rings differ.
        if (std::find(kept.begin(), kept.end(), event) == kept.end()) {
            kept.push_back(std::move(event));
        }
    }
    // This has to come before the sort, whose comparison knows undated events by the dash.
    for (TimelineEvent& event : kept) {
        if (event.date.empty()) {
            event.date = DASH;
        }
    }
    // std::string compares bytes, which for UTF-8 is the order of the characters.
    std::stable_sort(kept.begin(), kept.end(), [](const TimelineEvent& a, const TimelineEvent& b) {
        // The flag is compared first and false sorts before true, so undated events come last
        // whatever text a stored date holds.
        const bool a_undated = a.date == DASH;
        const bool b_undated = b.date == DASH;
        return std::tie(a_undated, a.date, a.label, a.detail) <
               std::tie(b_undated, b.date, b.label, b.detail);
    });
    return kept;
}

std::vector<TimelineEvent> build_timeline(const BirdRecord& record) {
    std::vector<TimelineEvent> events = order_timeline(collect_timeline_events(record));
    // Dropping repeats always leaves the first of them, so the list is empty only when nothing was
    // collected.
    if (events.empty()) {
        events.push_back({DASH, "Sem eventos", "Ainda não há histórico suficiente desta ave."});
    }
    return events;
}

}  // namespace plumaris::birds
