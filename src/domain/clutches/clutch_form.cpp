/*
 * Turns the text fields of a clutch form into a checked ClutchInput, and a stored Clutch back into
 * form text. While the form is being filled in, complete_row derives blank egg fields from the
 * filled ones in place, and summarize counts the rows as they stand. validate cleans each value
 * before checking it and stops at the first broken rule with a ValidationError, so a returned
 * input has passed every check here. lay_date_warning takes such an input and returns its remarks
 * as text instead of throwing. Nothing is kept between calls: everything travels through arguments
 * and results.
 */
#include "domain/clutches/clutch_form.h"

#include <algorithm>

#include <string_view>

#include "domain/birds/bird_labels.h"
#include "domain/clutches/clutch_rules.h"
#include "store/models/vocabulary.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris::clutch_form {

namespace {

using validation::clean_text;
using validation::trimmed;

// Text made only of whitespace counts as empty, so the completion rules may overwrite it.
bool filled(const std::string& value) {
    return !trimmed(value).empty();
}

// Writes the value when it changes the field; true when it did.
bool fill(std::string& field, const std::string& value) {
    // Reporting no change for an equal value is what lets the loop in complete_row come to an end.
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

// One pass of the rules, reading the row's values trimmed first.
bool apply_rules_once(EggRow& row, int incubation_days) {
    // The order of the rules matters, since later ones read what earlier ones wrote. With only a
    // lay date of 2024-03-01 and 18 days, the incubation start becomes 2024-03-01 and the expected
    // hatch 2024-03-19 in the same pass.
    const std::string bird_status_read(trimmed(row.bird_status));
    bool changed = false;
    if (filled(row.lay_date) && !filled(row.incubation_start)) {
        changed |= fill(row.incubation_start, std::string(trimmed(row.lay_date)));
    }
    if (filled(row.incubation_start) && !filled(row.expected_hatch_date)) {
        const std::string expected =
            clutch_rules::add_days(std::string(trimmed(row.incubation_start)), incubation_days);
        // An empty result from add_days leaves the field blank, so no change is reported and the
        // loop does not go on because of it.
        if (!expected.empty()) {
            changed |= fill(row.expected_hatch_date, expected);
        }
    }
    if (filled(row.hatch_date) && !filled(row.bird_status)) {
        changed |= fill(row.bird_status, std::string(vocabulary::YOUNG_HATCHED_TEXT));
    }
    // A born status without a hatch date takes the expected date as the hatch date. This has to
    // follow the rule that fills the expected date and precede the one that marks the egg fertile
    // from its hatch date.
    if (clutch_rules::is_born_status(bird_status_read) && !filled(row.hatch_date) &&
        filled(row.expected_hatch_date)) {
        changed |= fill(row.hatch_date, std::string(trimmed(row.expected_hatch_date)));
    }
    if (filled(row.hatch_date) && !filled(row.egg_status)) {
        changed |= fill(row.egg_status, std::string(vocabulary::EGG_FERTILE_TEXT));
    }
    return changed;
}

// The egg's label in the date-order messages.
std::string egg_label(const char* what, int idx) {
    return std::string(what) + " do ovo " + std::to_string(idx);
}

// Brings one row to the form the checks compare: dates normalized, texts cleaned, and a blank sex
// stored as "U". The checks below rely on it, as they test for missing values with a plain
// empty().
EggInput clean_egg(const EggRow& row) {
    EggInput egg;
    egg.lay_date = validation::normalize_iso_date(row.lay_date);
    egg.incubation_start = validation::normalize_iso_date(row.incubation_start);
    egg.expected_hatch_date = validation::normalize_iso_date(row.expected_hatch_date);
    egg.hatch_date = validation::normalize_iso_date(row.hatch_date);
    egg.ring_number = clean_text(row.ring_number);
    egg.sex = clean_text(row.sex);
    if (egg.sex.empty()) {
        egg.sex = "U";
    }
    egg.egg_status = clean_text(row.egg_status);
    egg.bird_status = clean_text(row.bird_status);
    return egg;
}

// A hatch may come up to the hatch slack before the expected date: a species'
// incubation period is an average.
void check_early_hatch(const EggInput& egg, int idx) {
    const auto expected = clutch_rules::date_key(egg.expected_hatch_date);
    const auto hatch = clutch_rules::date_key(egg.hatch_date);
    // The difference is in days. A hatch exactly HATCH_SLACK_DAYS early still passes, a late one
    // gives a negative difference and passes too, and nothing is checked when either date has no
    // key.
    if (expected && hatch && *expected - *hatch > clutch_rules::HATCH_SLACK_DAYS) {
        throw ValidationError(
            "O nascimento do ovo " + std::to_string(idx) + " (" + egg.hatch_date +
            ") não pode ser mais de " + std::to_string(clutch_rules::HATCH_SLACK_DAYS) +
            " dias anterior à previsão de nascimento (" + egg.expected_hatch_date + ").");
    }
}

// The hatch is ordered against the lay date here, but against the expected date only through
// check_early_hatch, because a plain order check would refuse every chick that hatches a day
// early.
void check_date_order(const EggInput& egg, int idx) {
    const std::string lay = egg_label("data de postura", idx);
    const std::string incubation = egg_label("incubação", idx);
    const std::string expected = egg_label("previsão de nascimento", idx);
    const std::string hatch = egg_label("nascimento", idx);
    validation::ensure_date_order(egg.lay_date, egg.incubation_start, lay, incubation);
    validation::ensure_date_order(egg.incubation_start, egg.expected_hatch_date, incubation,
                                  expected);
    validation::ensure_date_order(egg.lay_date, egg.hatch_date, lay, hatch);
    check_early_hatch(egg, idx);
}

// The sentence of one lay date that falls outside the pair's dates or after today.
void warn_lay_date(std::string& lines, const std::string& lay, const std::string& which,
                   const Pair& pair, const std::string& today) {
    const auto day = clutch_rules::date_key(lay);
    if (!day) {
        return;
    }
    const std::string start = clean_text(pair.start_date);
    const std::string end = clean_text(pair.end_date);
    // The line break goes before each sentence except the very first. Since `lines` is shared by
    // all calls for one clutch, this also separates the sentences of different eggs.
    const auto add = [&](const std::string& sentence) {
        lines += (lines.empty() ? "" : "\n") + std::string("A data de postura") + which + " (" +
                 lay + ") " + sentence;
    };
    const auto start_day = clutch_rules::date_key(start);
    // The bounds are inclusive: a lay date on the pair's first or last day, or today, gives no
    // sentence. Each bound is tested on its own, so one date can be both after the pair's end and
    // after today and yield two sentences.
    if (start_day && *day < *start_day) {
        add("é anterior ao início do casal (" + start + ").");
    }
    const auto end_day = clutch_rules::date_key(end);
    if (end_day && *day > *end_day) {
        add("é posterior ao fim do casal (" + end + ").");
    }
    const auto today_day = clutch_rules::date_key(today);
    if (today_day && *day > *today_day) {
        add("é posterior a hoje (" + today + ").");
    }
}

constexpr std::size_t MAX_RING_LENGTH = 80;

// `rings` holds the lower-cased rings of the earlier eggs, by slot (empty: none).
void check_ring(const EggInput& egg, int idx, const std::array<std::string, EGG_ROWS>& rings) {
    if (egg.ring_number.empty()) {
        return;
    }
    // The length is counted in characters, not bytes, so an accented letter counts once; a ring of
    // exactly 80 is accepted.
    if (validation::utf8_length(egg.ring_number) > MAX_RING_LENGTH) {
        throw ValidationError("A anilha do ovo " + std::to_string(idx) + " é demasiado longa.");
    }
    // Rings that differ only in ASCII case are duplicates: "ab12" in egg 1 and "AB12" in egg 3 are
    // refused, naming eggs 1 and 3. Slots without a ring hold an empty key, which cannot match
    // because this ring is not empty.
    const std::string key = validation::ascii_lower(egg.ring_number);
    for (int earlier = 1; earlier < idx; ++earlier) {
        if (rings[earlier - 1] == key) {
            throw ValidationError("Anilha duplicada dentro da postura: " + egg.ring_number +
                                  " (ovos " + std::to_string(earlier) + " e " +
                                  std::to_string(idx) + ").");
        }
    }
}

// Every born status needs a hatch date, but only hatched and sold need a ring as well. The missing
// date is reported first when both are absent.
void check_statuses(const EggInput& egg, int idx) {
    const std::string n = std::to_string(idx);
    const bool born = clutch_rules::is_born_status(egg.bird_status);
    if (born && egg.hatch_date.empty()) {
        throw ValidationError("O ovo " + n +
                              " tem estado de ave preenchido mas falta a data de nascimento.");
    }
    if (clutch_rules::status_is(egg.bird_status, vocabulary::YOUNG_HATCHED) &&
        egg.ring_number.empty()) {
        throw ValidationError("O ovo " + n + " está como Nasceu mas não tem anilha.");
    }
    if (clutch_rules::status_is(egg.bird_status, vocabulary::YOUNG_SOLD) &&
        egg.ring_number.empty()) {
        throw ValidationError("O ovo " + n + " está como Vendido mas não tem anilha.");
    }
    const std::string egg_status = validation::ascii_lower(egg.egg_status);
    // "Não fecundado" lower-cased: the accented capital never occurs, so ASCII
    // folding suffices for the offered values.
    if (born && vocabulary::is_one_of(egg_status, vocabulary::OFFERED_UNHATCHABLE_EGGS)) {
        throw ValidationError("O ovo " + n + " tem estado incompatível entre ovo e ave.");
    }
}

}  // namespace

// A pair without an id keeps the separator with nothing before it. Any is_active value other than
// 1 is labelled as ended, the same test that pairs_in_choice_order uses.
std::string pair_choice_label(const Pair& pair) {
    return (pair.id ? std::to_string(*pair.id) : std::string()) + " - " + labels::pair_name(pair) +
           (pair.is_active == 1 ? "" : " • terminado");
}

// Puts active pairs first; the stable partition keeps the order the caller gave within both
// groups.
std::vector<Pair> pairs_in_choice_order(std::vector<Pair> pairs) {
    std::stable_partition(pairs.begin(), pairs.end(),
                          [](const Pair& pair) { return pair.is_active == 1; });
    return pairs;
}

int preview_incubation_days(const std::string& typed) {
    return clutch_rules::normalize_incubation_days(typed);
}

bool row_has_values(const EggRow& row) {
    for (const auto* value :
         {&row.lay_date, &row.incubation_start, &row.expected_hatch_date, &row.hatch_date,
          &row.ring_number, &row.egg_status, &row.bird_status}) {
        if (filled(*value)) {
            return true;
        }
    }
    // "U" is the default sex that clean_egg and values_of put in, so it must not make an otherwise
    // blank row look filled.
    return filled(row.sex) && trimmed(row.sex) != "U";
}

bool complete_row(EggRow& row, int incubation_days) {
    bool changed = false;
    // Each pass only fills empty fields, so at most a handful of passes change anything.
    while (apply_rules_once(row, incubation_days)) {
        changed = true;
    }
    return changed;
}

// Counts the rows without requiring them to be valid. Sex is not looked at, so a row holding only
// a sex adds nothing here, although row_has_values is true for it. A row with a hatch date but no
// ring adds 1 to the eggs and 1 to the born, and 0 to the eligible.
Summary summarize(const EggRows& rows) {
    Summary summary;
    for (const auto& row : rows) {
        bool any = false;
        for (const auto* value :
             {&row.lay_date, &row.incubation_start, &row.expected_hatch_date, &row.hatch_date,
              &row.ring_number, &row.egg_status, &row.bird_status}) {
            any = any || filled(*value);
        }
        const bool born_status = clutch_rules::is_born_status(row.bird_status);
        summary.eggs_total += any ? 1 : 0;
        summary.born_total += (filled(row.hatch_date) || born_status) ? 1 : 0;
        summary.eligible +=
            (filled(row.hatch_date) && filled(row.ring_number) && born_status) ? 1 : 0;
    }
    return summary;
}

std::string summary_text(const Summary& summary) {
    return std::to_string(summary.eggs_total) + " ovos preenchidos • " +
           std::to_string(summary.born_total) + " nascidos • " + std::to_string(summary.eligible) +
           " elegíveis para criar aves";
}

ClutchInput validate(const ClutchFormValues& values) {
    // An id of 0 is treated like no choice at all.
    if (!values.pair_id || *values.pair_id == 0) {
        throw ValidationError("Seleciona um casal.");
    }
    ClutchInput input;
    input.pair_id = values.pair_id;
    input.reg_number = clean_text(values.reg_number);
    input.ninhada_no = clean_text(values.ninhada_no);
    input.viveiro_no = clean_text(values.viveiro_no);
    input.notes = clean_text(values.notes);
    input.lay_date = validation::normalize_iso_date(values.lay_date);
    const std::string days = clean_text(values.incubation_days);
    // Blank days become 18 before parsing, and the parsed number is written back as text.
    input.incubation_days = std::to_string(
        validation::parse_positive_int(days.empty() ? "18" : days, "Dias de incubação"));

    std::array<std::string, EGG_ROWS> rings{};
    input.eggs.reserve(EGG_ROWS);
    // Blank rows are pushed too, so the result holds EGG_ROWS eggs and index i is egg i + 1, the
    // numbering lay_date_warning uses in its sentences.
    for (int idx = 1; idx <= EGG_ROWS; ++idx) {
        EggInput egg = clean_egg(values.eggs[idx - 1]);
        check_date_order(egg, idx);
        check_ring(egg, idx, rings);
        // The ring must be recorded before the egg is moved into the input below; later eggs are
        // compared with this lower-cased copy.
        rings[idx - 1] = validation::ascii_lower(egg.ring_number);
        check_statuses(egg, idx);
        input.eggs.push_back(std::move(egg));
    }
    return input;
}

// Returns one sentence per line, or an empty text when there is nothing to remark. With a pair
// ended on 2024-03-01, a clutch laid on 2024-03-10 and egg 2 on 2024-03-12, the clutch and egg 2
// each get a sentence, while an egg 1 laid on 2024-03-10 gets none.
std::string lay_date_warning(const ClutchInput& input, const Pair& pair, const std::string& today) {
    std::string lines;
    const std::string clutch_lay = clean_text(input.lay_date);
    warn_lay_date(lines, clutch_lay, "", pair, today);
    for (std::size_t i = 0; i < input.eggs.size() && i < EGG_ROWS; ++i) {
        const std::string lay = clean_text(input.eggs[i].lay_date);
        // An egg laid on the clutch's day says nothing new.
        if (lay != clutch_lay) {
            warn_lay_date(lines, lay, " do ovo " + std::to_string(i + 1), pair, today);
        }
    }
    return lines;
}

ClutchFormValues values_of(const Clutch& clutch) {
    ClutchFormValues values;
    values.pair_id = clutch.pair_id;
    values.reg_number = clutch.reg_number;
    values.ninhada_no = clutch.ninhada_no;
    values.viveiro_no = clutch.viveiro_no;
    values.lay_date = clutch.lay_date;
    values.incubation_days = std::to_string(clutch.incubation_days);
    values.notes = clutch.notes;
    for (const auto& egg : clutch.eggs) {
        // Eggs go to the row of their own number, whatever their order in the clutch. The number
        // becomes an array index, so one outside 1 to EGG_ROWS has to be skipped; rows without an
        // egg keep their defaults.
        if (egg.egg_no < 1 || egg.egg_no > EGG_ROWS) {
            continue;
        }
        EggRow& row = values.eggs[egg.egg_no - 1];
        row.lay_date = egg.lay_date;
        row.incubation_start = egg.incubation_start;
        row.expected_hatch_date = egg.expected_hatch_date;
        row.hatch_date = egg.hatch_date;
        row.ring_number = egg.ring_number;
        row.sex = egg.sex.empty() ? "U" : egg.sex;
        row.egg_status = egg.egg_status;
        row.bird_status = egg.bird_status;
    }
    return values;
}

}  // namespace plumaris::clutch_form
