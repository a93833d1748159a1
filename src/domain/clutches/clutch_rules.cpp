/*
 * Turns what the breeder typed into the values a clutch stores, and refuses input that cannot be
 * kept. complete_eggs trims each typed egg row and fills its missing dates in a chain: clutch lay
 * date, egg lay date, incubation start, expected hatch date. Dates stay text throughout and are
 * read as days only to be compared or added to. The check_ functions raise a ValidationError; the
 * other functions answer odd input with a default, an empty text or false. No state is kept
 * between calls.
 */
#include "domain/clutches/clutch_rules.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "store/models/vocabulary.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris::clutch_rules {

namespace {

using validation::clean_text;

// Takes the sex apart from the egg because the caller has already replaced an empty one by "U";
// read from the egg itself, an untouched row with empty sex would count as filled.
bool has_data(const EggInput& egg, const std::string& sex) {
    for (const auto* value :
         {&egg.lay_date, &egg.incubation_start, &egg.expected_hatch_date, &egg.hatch_date,
          &egg.ring_number, &egg.egg_status, &egg.bird_status, &egg.notes}) {
        if (!value->empty()) {
            return true;
        }
    }
    return sex != "U";
}

// The values are given by position, so they must follow the field order of EggInput. All are
// strings: a swapped pair would still compile.
EggInput trimmed(const EggInput& egg) {
    return EggInput{clean_text(egg.lay_date),
                    clean_text(egg.incubation_start),
                    clean_text(egg.expected_hatch_date),
                    clean_text(egg.hatch_date),
                    clean_text(egg.ring_number),
                    clean_text(egg.sex),
                    clean_text(egg.egg_status),
                    clean_text(egg.bird_status),
                    clean_text(egg.notes)};
}

}  // namespace

std::string status_key(const std::string& bird_status) {
    return validation::ascii_lower(clean_text(bird_status));
}

// Compares without copying: the figures test every egg's status several times.
bool status_is(const std::string& bird_status, std::string_view key) {
    const std::string_view status = validation::trimmed(bird_status);
    // Trimming keeps inner characters, so a different length settles the answer before any letter
    // is compared.
    if (status.size() != key.size()) {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        char c = status[i];
        // Only ASCII letters are folded, and only on the status side: the key must already be
        // lower-case, and an accented capital such as "Ã" does not match "ã".
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != key[i]) {
            return false;
        }
    }
    return true;
}

bool is_born_status(const std::string& bird_status) {
    for (std::string_view word : vocabulary::BORN_YOUNG) {
        if (status_is(bird_status, word)) {
            return true;
        }
    }
    return false;
}

bool is_unhatchable_egg(const std::string& egg_status) {
    for (std::string_view word : vocabulary::UNHATCHABLE_EGGS) {
        if (status_is(egg_status, word)) {
            return true;
        }
    }
    return false;
}

DateKey date_key(std::string_view text) {
    return Day::read(text);
}

// Two unreadable dates are equal, so neither is before the other; an unreadable one is before any
// real day.
bool date_before(const std::string& a, const std::string& b) {
    return date_key(a) < date_key(b);  // nothing orders before any day
}

// 2024-02-20 plus 18 days gives 2024-03-09. The sum itself may also yield nothing, which ends as
// empty text like an unreadable date.
std::string add_days(const std::string& date, int days) {
    const auto start = date_key(date);
    const auto later = start ? start->plus(days) : std::nullopt;
    return later ? later->iso() : "";
}

int normalize_incubation_days(const std::string& value) {
    const std::string text = clean_text(value);
    // std::from_chars takes no leading plus sign, so it is stepped over: "+21" reads as 21.
    const std::size_t start = !text.empty() && text[0] == '+' ? 1 : 0;
    int days = 0;
    auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), days);
    // Only the whole text as a number counts: "2.5", "abc", "" and overflow do not.
    if (error != std::errc() || end != text.data() + text.size() || days <= 0) {
        return DEFAULT_INCUBATION_DAYS;
    }
    return days;
}

void check_incubation_days(const std::string& value) {
    const std::string text = clean_text(value);
    const std::size_t start = !text.empty() && text[0] == '+' ? 1 : 0;
    // The first test catches "" and a lone "+", for which all_of over an empty range would be
    // true.
    if (start == text.size() ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return;  // not a whole number: the default applies
    }
    long long days = 0;
    auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), days);
    // A number too long even for long long is an error here and is refused as too large, whereas
    // normalize_incubation_days would quietly turn it into 18. "0" passes this check and becomes
    // 18 there.
    if (error != std::errc() || end != text.data() + text.size() || days > MAX_INCUBATION_DAYS) {
        throw ValidationError("Dias de incubação não pode ser superior a " +
                              std::to_string(MAX_INCUBATION_DAYS) + ".");
    }
}

std::vector<ClutchEgg> complete_eggs(const std::vector<EggInput>& eggs,
                                     const std::string& clutch_lay_date, int incubation_days) {
    const std::string clutch_lay = clean_text(clutch_lay_date);
    std::vector<ClutchEgg> slots;
    slots.reserve(EGG_SLOTS);
    for (int slot = 1; slot <= EGG_SLOTS; ++slot) {
        // A slot beyond the rows given starts from an empty row, so the result has EGG_SLOTS eggs
        // however short the input is.
        const EggInput input =
            static_cast<std::size_t>(slot) <= eggs.size() ? trimmed(eggs[slot - 1]) : EggInput{};
        ClutchEgg egg;
        egg.egg_no = slot;
        egg.sex = input.sex.empty() ? "U" : input.sex;
        egg.lay_date = input.lay_date;
        // Only a row that holds something takes the clutch's lay date. Without this test every
        // unused slot would get dates and look like a laid egg.
        if (egg.lay_date.empty() && has_data(input, egg.sex)) {
            egg.lay_date = clutch_lay;
        }
        egg.incubation_start =
            input.incubation_start.empty() ? egg.lay_date : input.incubation_start;
        egg.expected_hatch_date = input.expected_hatch_date;
        // A row with only a ring, in a clutch laid on 2024-03-01 with 18 days, gets that day as
        // lay date and start, and 2024-03-19 here. An unreadable start leaves the field empty.
        if (egg.expected_hatch_date.empty() && !egg.incubation_start.empty()) {
            egg.expected_hatch_date = add_days(egg.incubation_start, incubation_days);
        }
        egg.hatch_date = input.hatch_date;
        egg.ring_number = input.ring_number;
        egg.egg_status = input.egg_status;
        egg.bird_status = input.bird_status;
        egg.notes = input.notes;
        slots.push_back(std::move(egg));
    }
    return slots;
}

void check_texts(const ClutchInput& input) {
    using validation::check_text;
    using validation::SHORT_TEXT_MAX;
    check_text(input.reg_number, "O campo \"Registo\"", SHORT_TEXT_MAX);
    check_text(input.ninhada_no, "O campo \"Ninhada\"", SHORT_TEXT_MAX);
    check_text(input.viveiro_no, "O campo \"Viveiro\"", SHORT_TEXT_MAX);
    check_text(input.lay_date, "O campo \"Data postura\"", SHORT_TEXT_MAX);
    check_text(input.notes, "O campo \"Notas\"", validation::LONG_TEXT_MAX);
    // Pairs each field with its column title in the form, so that the message names the cell to
    // correct.
    const std::pair<std::string EggInput::*, const char*> egg_fields[] = {
        {&EggInput::lay_date, "Dt. postura"},
        {&EggInput::incubation_start, "Incubação"},
        {&EggInput::expected_hatch_date, "Prev. nasc."},
        {&EggInput::hatch_date, "Dt. nasc."},
        {&EggInput::ring_number, "Anilha"},
        {&EggInput::sex, "Sexo"},
        {&EggInput::egg_status, "Estado ovo"},
        {&EggInput::bird_status, "Estado ave"},
        {&EggInput::notes, "Notas"}};
    // Rows past the last slot are not checked because complete_eggs drops them.
    const std::size_t slots = std::min<std::size_t>(input.eggs.size(), EGG_SLOTS);
    for (std::size_t i = 0; i < slots; ++i) {
        for (const auto& [field, column] : egg_fields) {
            const std::size_t max_length =
                field == &EggInput::notes ? validation::LONG_TEXT_MAX : SHORT_TEXT_MAX;
            check_text(input.eggs[i].*field,
                       std::string("O campo \"") + column + "\" do ovo " + std::to_string(i + 1),
                       max_length);
        }
    }
}

void check_can_close(const std::vector<ClutchEgg>& eggs) {
    std::string eggs_txt;
    for (const auto& egg : eggs) {
        // Collects all the offending eggs before raising, so one message can name them together,
        // as in "2, 5".
        if (status_is(egg.bird_status, vocabulary::YOUNG_HATCHED) && is_blank(egg.ring_number)) {
            eggs_txt += (eggs_txt.empty() ? "" : ", ") + std::to_string(egg.egg_no);
        }
    }
    if (!eggs_txt.empty()) {
        throw ValidationError(
            "Não é possível fechar a postura. Existem aves com estado \"Nasceu\" e sem anilha "
            "definida nos ovos: " +
            eggs_txt + ".");
    }
}

}  // namespace plumaris::clutch_rules
