#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "domain/clutches/clutch_input.h"
#include "store/models/clutch.h"
#include "store/models/pair.h"

// What the clutch form does with its values, away from its widgets: completing an
// egg row as the breeder types, the running summary, and the checks of a save.
namespace plumaris::clutch_form {

inline constexpr int EGG_ROWS = 8;

// One egg row as typed (the form has no per-egg notes).
struct EggRow {
    std::string lay_date{};
    std::string incubation_start{};
    std::string expected_hatch_date{};
    std::string hatch_date{};
    std::string ring_number{};
    std::string sex = "U";
    std::string egg_status{};
    std::string bird_status{};

    bool operator==(const EggRow&) const = default;
};

using EggRows = std::array<EggRow, EGG_ROWS>;

// Everything the form holds, as typed.
struct ClutchFormValues {
    std::optional<std::int64_t> pair_id;  // absent: no pair chosen
    std::string reg_number{};
    std::string ninhada_no{};
    std::string viveiro_no{};
    std::string lay_date{};
    std::string incubation_days = "18";
    std::string notes{};
    EggRows eggs{};

    bool operator==(const ClutchFormValues&) const = default;
};

// A pair in the form's choice list: "{id} - {male} × {female}", and
// " • terminado" after an ended pair; its id reads back with pair_form::choice_id.
std::string pair_choice_label(const Pair& pair);
// The pairs as the form offers them: the active ones first, then the ended ones,
// each group in the order given.
std::vector<Pair> pairs_in_choice_order(std::vector<Pair> pairs);

// The "Dias incubação" value as the previews use it: a whole number above zero,
// anything else 18.
int preview_incubation_days(const std::string& typed);

// Whether the row holds anything, its sex counting only when it is not "U".
bool row_has_values(const EggRow& row);

// Fills the row's empty fields from the others (incubation start from the lay
// date, expected hatch from the start, bird status and hatch date from each other,
// egg status from the hatch date), again and again until nothing changes. Filled
// fields are never replaced. True when something was filled.
bool complete_row(EggRow& row, int incubation_days);

struct Summary {
    int eggs_total = 0;
    int born_total = 0;
    int eligible = 0;

    bool operator==(const Summary&) const = default;
};

Summary summarize(const EggRows& rows);
// "{eggs} ovos preenchidos • {born} nascidos • {eligible} elegíveis para criar aves"
std::string summary_text(const Summary& summary);

// The clutch input of a save, every text trimmed, the dates normalised and eight
// eggs; raises a ValidationError with the first failing check's message.
ClutchInput validate(const ClutchFormValues& values);

// What the breeder confirms before a checked clutch is stored: each lay date (the
// clutch's and any egg's own) that falls before the pair's start, after its end
// or after today, one sentence per line; empty when none does. today: the local
// date, "%Y-%m-%d".
std::string lay_date_warning(const ClutchInput& input, const Pair& pair, const std::string& today);

// The form's values of a stored clutch: its fields and its eggs in slot order,
// missing rows empty.
ClutchFormValues values_of(const Clutch& clutch);

}  // namespace plumaris::clutch_form
