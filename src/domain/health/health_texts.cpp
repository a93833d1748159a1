/*
 * Turns treatments, quarantines and birds into the Portuguese lines and table cells shown to the
 * breeder. It only formats: which courses are due and which quarantines are ending is settled
 * before the lists arrive, with dose times and bird counts already filled in. The treatment
 * calendar supplies the last day and the interval's wording, and only the quarantine lines look at
 * the clock.
 */
#include "domain/health/health_texts.h"

#include "domain/health/treatment_calendar.h"
#include "util/clock.h"
#include "util/day.h"
#include "util/validation.h"

namespace plumaris::health {

namespace {

std::string joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : between) + part;
    }
    return text;
}

std::string when_it_ends(const Quarantine& quarantine) {
    const auto today = Day::read(clock::today_iso());
    const auto end = Day::read(quarantine.end_date);
    // A date that cannot be read is shown as stored, so one bad row does not spoil the list.
    if (!today || !end) {
        return quarantine.end_date;
    }
    const int days = *end - *today;
    // Expects an end of today or later. On 2025-03-12, an end of 2025-03-15 gives "termina dentro
    // de 3 dias (2025-03-15)".
    const std::string when = days == 0   ? "termina hoje"
                             : days == 1 ? "termina amanhã"
                                         : "termina dentro de " + std::to_string(days) + " dias";
    return when + " (" + end->iso() + ")";
}

}  // namespace

std::string target_text(const Treatment& treatment) {
    if (treatment.target == "bird") {
        return "Ave " + treatment.bird_label;
    }
    if (treatment.target == "cage") {
        return "Gaiola " + treatment.cage_no;
    }
    return "Toda a espécie";
}

std::vector<std::string> treatment_row(const Treatment& treatment) {
    // Without a last day the cell is left empty rather than omitted, so the columns after it keep
    // their places.
    const auto last = last_day(treatment);
    return {treatment.product,
            treatment.dose,
            treatment.route,
            treatment.start_date,
            last ? last->iso() : std::string(),
            interval_text(treatment.interval_hours),
            target_text(treatment),
            treatment.notes};
}

std::string todays_doses_text(const std::vector<TodaysDose>& doses) {
    if (doses.empty()) {
        return "Tratamentos hoje: nenhum.";
    }
    std::string text = "Tratamentos hoje:";
    for (const TodaysDose& dose : doses) {
        const Treatment& t = dose.treatment;
        std::string what = t.product + (t.dose.empty() ? "" : " " + t.dose);
        std::string whom = target_text(t);
        // The count is shown only for a cage or the species; a course for one bird already names
        // it.
        if (t.target != "bird") {
            whom += " (" + std::to_string(dose.birds) + (dose.birds == 1 ? " ave)" : " aves)");
        }
        text += "\n• " + what + " — " + whom + ": " + joined(dose.times, ", ");
    }
    return text;
}

std::string quarantines_ending_text(const std::vector<Quarantine>& ending) {
    if (ending.empty()) {
        return "Quarentenas a terminar: nenhuma.";
    }
    std::string text = "Quarentenas a terminar:";
    for (const Quarantine& quarantine : ending) {
        text += "\n• " + quarantine.bird_label + " — " + when_it_ends(quarantine);
    }
    return text;
}

void mark_quarantined(std::vector<birds::BirdListRow>& rows, const std::set<std::int64_t>& birds) {
    for (birds::BirdListRow& row : rows) {
        if (!row.bird.id || birds.count(*row.bird.id) == 0) {
            continue;
        }
        // "Completa" stands alone when there is nothing to point out, so it is replaced; other
        // indicators are kept after the new one. Call this once per set of rows, as a second call
        // would add the mark again.
        row.flags_text = row.flags_text == "Completa" ? std::string("Em quarentena")
                                                      : "Em quarentena • " + row.flags_text;
        if (row.tag != "danger") {
            row.tag = "warning";
        }
    }
}

// Uses whatever the bird has: ring and name, either one alone, or "#" and its id when both are
// blank, so the choice always has a text.
std::string bird_choice_text(const Bird& bird) {
    const std::string ring = validation::clean_text(bird.ring_number);
    const std::string name = validation::clean_text(bird.name);
    if (ring.empty()) {
        return name.empty() ? "#" + std::to_string(bird.id.value_or(0)) : name;
    }
    return name.empty() ? ring : ring + " — " + name;
}

}  // namespace plumaris::health
