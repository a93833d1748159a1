/*
 * Turns each bird row of the register into one entry and at most one exit, then gathers these into
 * a year's book, a full list, a CSV file or a workbook. entry_of and exit_of settle the kind, the
 * day and the other party from the row alone; read_species filters by year, counts the balances
 * and sorts. Both exports go through read, so they work on the current species, while read_species
 * and all_movements take the species as an argument. Days are ISO text or empty, which lets plain
 * string comparison stand for date comparison throughout.
 */
#include "domain/paper/movement_book.h"

#include <algorithm>
#include <tuple>

#include "domain/collections/current_collection.h"
#include "domain/export/export_columns.h"
#include "domain/files/csv_writer.h"
#include "domain/files/export_target.h"
#include "domain/xlsx/workbook_writer.h"
#include "store/models/collection.h"
#include "store/models/vocabulary.h"
#include "store/repositories/collection_repository.h"
#include "store/repositories/register_repository.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

// The ISO date the text starts with, or nothing (a timestamp gives its day).
std::string date_of(const std::string& text) {
    // A text such as "2024-03-05 14:20:00" is cut to "2024-03-05" before it is checked; a shorter
    // text is passed on whole.
    const std::string day = validation::clean_text(text).substr(0, 10);
    try {
        // A text that is no date counts the same as a missing one, so first_kept moves on to its
        // next candidate instead of failing the whole book.
        return validation::normalize_iso_date(day);
    } catch (const ValidationError&) {
        return "";
    }
}

std::string capitalised(std::string text) {
    // Only an ASCII letter is raised; a text that starts with an accented letter stays as it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

bool is_purchase(const RegisterBirdRow& bird, const std::string& origin) {
    // One sign is enough: the wording of the origin, a valid purchase date, or a price other than
    // zero. The caller passes the origin already cleaned and in lower case.
    return vocabulary::contains_any(origin, vocabulary::BOUGHT_FRAGMENTS) ||
           !date_of(bird.purchase_date).empty() ||
           (bird.purchase_price && *bird.purchase_price != 0);
}

// A day and whether it had to come from the record; the flag ends in Movement::date_from_record,
// which decides the notes of the exports and the "*" on paper.
struct Dated {
    std::string date;
    bool from_record = false;
};

// The first date that was kept, else the record's own day.
Dated first_kept(std::initializer_list<const std::string*> kept, const std::string& record) {
    // The order of the list is the order of preference: with an empty hatch date and a birth date
    // of "2024-04-02", the result is that birth date, not marked as the record's.
    for (const std::string* text : kept) {
        if (std::string day = date_of(*text); !day.empty()) {
            return {day, false};
        }
    }
    // The record's day can itself be empty. The movement then belongs to no year's list, though
    // the bird still counts in the balances.
    return {date_of(record), true};
}

// "name (number)", the name alone without a number; empty without a contact.
std::string contact_text(const std::string& name, const std::string& number) {
    // A number without a name is dropped, so the caller can test the result for emptiness to know
    // whether there is a contact.
    if (name.empty()) {
        return {};
    }
    return number.empty() ? name : name + " (" + number + ")";
}

// Fills what an entry and an exit of the same bird share; kind, wording, day, price and the other
// party are left for the caller to set.
Movement base(const RegisterBirdRow& bird) {
    Movement movement;
    movement.origin_code = bird.origin_code;
    movement.document_number = bird.document_number;
    movement.microchip = bird.microchip;
    movement.bird_id = bird.id;
    movement.ring_number = bird.ring_number;
    // The CITES name is cleaned only to test it: a blank one gives way to the species text, any
    // other is copied as stored.
    movement.species_name =
        validation::clean_text(bird.cites_name).empty() ? bird.species : bird.cites_name;
    movement.sex = bird.sex;
    return movement;
}

Movement entry_of(const RegisterBirdRow& bird) {
    Movement entry = base(bird);
    entry.kind = MovementKind::entry;
    // The order of the branches matters. A bird from a clutch is a birth even if it has a purchase
    // price, and a purchase is looked for before the origin is read, so an empty origin with a
    // price of 40 gives "Compra", not "Nascimento".
    const std::string origin = validation::ascii_lower(validation::clean_text(bird.origin));
    Dated dated;
    if (bird.from_clutch) {
        entry.movement = "Nascimento";
        entry.origin_or_destination = "Postura #" + std::to_string(bird.clutch_id) + " do casal #" +
                                      std::to_string(bird.pair_id);
        dated = first_kept({&bird.hatch_date, &bird.birth_date}, bird.created_at);
    } else if (is_purchase(bird, origin)) {
        entry.movement = "Compra";
        entry.price = bird.purchase_price;
        entry.contact = contact_text(bird.seller_name, bird.seller_number);
        dated = first_kept({&bird.purchase_date, &bird.entry_date}, bird.created_at);
    } else if (origin.empty() || origin.find("criad") != std::string::npos) {
        // An empty origin counts as bred at home, as does any wording that contains "criad".
        entry.movement = "Nascimento";
        dated = first_kept({&bird.birth_date}, bird.created_at);
    } else {
        // Given or lent: the day it arrived, as its papers keep it.
        entry.movement = "Entrada";
        entry.contact = contact_text(bird.seller_name, bird.seller_number);
        dated = first_kept({&bird.entry_date, &bird.purchase_date}, bird.created_at);
    }
    // Only purchases and received birds set a contact, so the clutch text written above is not
    // overwritten here.
    if (!entry.contact.empty()) {
        entry.origin_or_destination = entry.contact;
    }
    if (entry.origin_or_destination.empty()) {
        entry.origin_or_destination = capitalised(validation::clean_text(bird.origin));
    }
    entry.date = dated.date;
    entry.date_from_record = dated.from_record;
    return entry;
}

// The status alone decides whether the bird left: one with a sale date but a status that matches
// no group is still held. The groups are tried in the order sold, dead, transferred, and the first
// match wins.
std::optional<Movement> exit_of(const RegisterBirdRow& bird) {
    const std::string status = validation::ascii_lower(validation::clean_text(bird.status));
    Movement exit = base(bird);
    exit.kind = MovementKind::exit;
    Dated dated;
    // The day of the exit its papers keep; the record's last change only when
    // none was kept, as an edit made later must not move the exit.
    if (vocabulary::contains_any(status, vocabulary::SOLD_FRAGMENTS)) {
        exit.movement = "Venda";
        exit.price = bird.sale_price;
        exit.contact = contact_text(bird.buyer_name, bird.buyer_number);
        exit.origin_or_destination = exit.contact;
        dated = first_kept({&bird.sale_date, &bird.exit_date}, bird.updated_at);
    } else if (vocabulary::contains_any(status, vocabulary::DEAD_FRAGMENTS)) {
        exit.movement = "Óbito";
        dated = first_kept({&bird.exit_date}, bird.updated_at);
    } else if (vocabulary::contains_any(status, vocabulary::TRANSFERRED_FRAGMENTS)) {
        // The escape flag is read only under a transferred status; it changes the wording, while
        // the destination and the day are taken the same way.
        exit.movement = bird.escaped ? "Fuga" : "Transferência";
        exit.origin_or_destination = bird.exit_destination;
        dated = first_kept({&bird.exit_date}, bird.updated_at);
    } else {
        return std::nullopt;
    }
    exit.date = dated.date;
    exit.date_from_record = dated.from_record;
    return exit;
}

std::string year_prefix(int year) {
    // Years 1 to 9999 give five characters, which fit with the terminator. The zero padding makes
    // year 33 "0033-", so it matches the start of an ISO date and sorts correctly against one.
    char text[8];
    std::snprintf(text, sizeof text, "%04d-", year);
    return text;
}

}  // namespace

std::string sex_word(const std::string& sex) {
    // Only the exact "M" and "F" are recognised; an empty or lower-case value gives
    // "Indeterminado".
    return sex == "M" ? "Macho" : sex == "F" ? "Fêmea" : "Indeterminado";
}

// Both repositories are kept by reference and must outlive the service.
MovementBookService::MovementBookService(RegisterRepository& register_rows,
                                         CollectionRepository& collections,
                                         CollectionProvider context_getter)
    : register_rows_(register_rows),
      collections_(collections),
      context_getter_(std::move(context_getter)) {}

MovementBook MovementBookService::read(int year) {
    // The year is checked before the current species is asked for; read_species checks it again
    // because it can be called directly.
    if (year < 1 || year > 9999) {
        throw ValidationError("Ano inválido.");
    }
    return read_species(require_current_species(context_getter_), year);
}

MovementBook MovementBookService::read_species(std::int64_t species, int year) {
    if (year < 1 || year > 9999) {
        throw ValidationError("Ano inválido.");
    }
    MovementBook book;
    book.year = year;
    // An id without a collection leaves the name empty and does not stop the book.
    if (const auto collection = collections_.get_by_id(species)) {
        book.species = collection->name;
    }
    const std::string prefix = year_prefix(year);
    const std::string first_day = prefix + "01-01";
    const std::string last_day = prefix + "12-31";
    for (const RegisterBirdRow& bird : register_rows_.birds_with_birth_eggs(species)) {
        Movement entry = entry_of(bird);
        std::optional<Movement> exit = exit_of(bird);
        // A bird whose exit has no day at all left the day it came; one whose
        // entry has none was always here.
        const std::string exit_day =
            exit ? (exit->date.empty() ? entry.date : exit->date) : std::string();
        // The opening balance leaves out 1 January itself and the closing one includes 31
        // December. In the book of 2024, a bird that enters on 2024-01-01 and leaves on 2024-12-31
        // is in neither balance but gives one entry and one exit.
        const auto held_on = [&](const std::string& day, bool inclusive) {
            const bool arrived = inclusive ? entry.date <= day : entry.date < day;
            const bool left = exit && (inclusive ? exit_day <= day : exit_day < day);
            return arrived && !left;
        };
        // The balances must be counted before the loop below, which may move the entry and the
        // exit away while held_on still refers to them.
        book.held_at_start += held_on(first_day, false) ? 1 : 0;
        book.held_at_end += held_on(last_day, true) ? 1 : 0;
        for (auto* movement : {&entry, exit ? &*exit : nullptr}) {
            // An empty day never matches the prefix, so an undated movement is neither listed nor
            // counted among the entries or exits.
            if (movement && movement->date.starts_with(prefix)) {
                (movement->kind == MovementKind::entry ? book.entries : book.exits) += 1;
                book.movements.push_back(std::move(*movement));
            }
        }
    }
    std::stable_sort(
        book.movements.begin(), book.movements.end(), [](const Movement& a, const Movement& b) {
            // MovementKind declares entry before exit, so a bird bought and sold on one day shows
            // its purchase first; the bird id then settles the order within a day.
            return std::tie(a.date, a.kind, a.bird_id) < std::tie(b.date, b.kind, b.bird_id);
        });
    return book;
}

std::vector<Movement> MovementBookService::all_movements(std::int64_t collection_id) {
    std::vector<Movement> movements;
    for (const RegisterBirdRow& bird : register_rows_.birds_with_birth_eggs(collection_id)) {
        // Undated movements are kept here, unlike in a year's book, and sort to the front because
        // an empty text is less than any date.
        movements.push_back(entry_of(bird));
        if (std::optional<Movement> exit = exit_of(bird)) {
            movements.push_back(std::move(*exit));
        }
    }
    std::stable_sort(movements.begin(), movements.end(), [](const Movement& a, const Movement& b) {
        return std::tie(a.date, a.kind, a.bird_id) < std::tie(b.date, b.kind, b.bird_id);
    });
    return movements;
}

fs::path MovementBookService::export_csv(const fs::path& file_path, int year) {
    require_current_species(context_getter_);
    check_export_target(file_path, app_paths());
    // The book is complete before the writer is created, so an invalid year is reported before any
    // output starts.
    const MovementBook book = read(year);
    csv::Writer writer(file_path);
    writer.write_record(export_columns::headings(export_columns::movement_book()));
    const std::string prefix = year_prefix(year);
    // Each record has nine fields in the order of the shared headings: the balance is the eighth
    // and the note the ninth, so a new column must be added to all three kinds of row here and in
    // export_xlsx.
    writer.write_record({prefix + "01-01", "Existência no início do ano", "", "", "", "", "",
                         std::to_string(book.held_at_start), ""});
    for (const Movement& movement : book.movements) {
        const char* note = !movement.date_from_record             ? ""
                           : movement.kind == MovementKind::entry ? NO_DATE_ENTRY
                                                                  : NO_DATE_EXIT;
        writer.write_record({movement.date, movement.movement, csv::text(movement.ring_number),
                             csv::text(movement.species_name), csv::text(movement.sex),
                             csv::text(movement.origin_or_destination), csv::money(movement.price),
                             "", note});
    }
    writer.write_record({prefix + "12-31", "Existência no fim do ano", "", "", "", "", "",
                         std::to_string(book.held_at_end), ""});
    writer.close();
    return file_path;
}

fs::path MovementBookService::export_xlsx(const fs::path& file_path, int year) {
    require_current_species(context_getter_);
    check_export_target(file_path, app_paths());
    const MovementBook book = read(year);
    using xlsx::Cell;
    const std::string prefix = year_prefix(year);
    std::vector<std::vector<Cell>> rows;
    rows.push_back({prefix + "01-01",
                    std::string("Existência no início do ano"),
                    {},
                    {},
                    {},
                    {},
                    {},
                    static_cast<double>(book.held_at_start)});
    for (const Movement& movement : book.movements) {
        const char* note = !movement.date_from_record             ? ""
                           : movement.kind == MovementKind::entry ? NO_DATE_ENTRY
                                                                  : NO_DATE_EXIT;
        // A missing price becomes an empty cell, not a zero. The sex is written as stored, while
        // the printed pages spell it out through sex_word.
        rows.push_back({movement.date,
                        movement.movement,
                        movement.ring_number,
                        movement.species_name,
                        movement.sex,
                        movement.origin_or_destination,
                        movement.price ? Cell(*movement.price) : Cell(),
                        {},
                        std::string(note)});
    }
    rows.push_back({prefix + "12-31",
                    std::string("Existência no fim do ano"),
                    {},
                    {},
                    {},
                    {},
                    {},
                    static_cast<double>(book.held_at_end)});
    xlsx::write_table(file_path, {"Livro de registo " + std::to_string(year),
                                  export_columns::movement_book(), std::move(rows)});
    return file_path;
}

}  // namespace plumaris
