/*
 * Turns the movement books of all species into rows in the authority's columns, and writes them as
 * a CSV of one year or a workbook with a sheet per year. Both exports check the year and the
 * target first, then gather the rows, write the file, and only at the end note the year as
 * written. That note is an application setting under a key for the year, and due_notices reads it
 * back to decide whether last year's reminder still stands. The database is thus the link between
 * exporting and reminding, and an event tells listeners that the answer may have changed.
 */
#include "domain/paper/yearly_record.h"

#include <algorithm>
#include <tuple>

#include "domain/alerts/papers_alerts.h"
#include "domain/files/csv_writer.h"
#include "domain/files/export_target.h"
#include "domain/paper/movement_book.h"
#include "domain/xlsx/workbook_writer.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "store/repositories/bird_papers_repository.h"
#include "store/repositories/collection_repository.h"
#include "util/errors.h"
#include "util/paths.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

// The authority's words for the book's movements: a bird given or lent to
// the aviary arrives by transfer.
std::string authority_movement(const Movement& movement) {
    if (movement.movement == "Venda") {
        return "Venda/Cedência";
    }
    if (movement.movement == "Entrada") {
        return "Transferência";
    }
    // Other words pass unchanged, so a new kind of movement in the book would reach the files
    // under the book's own word.
    return movement.movement;
}

// Maps one movement to one row; the quantity is not set here and keeps its default of 1.
YearlyRecordRow row_of(const Movement& movement, const std::string& annex) {
    YearlyRecordRow row;
    row.species = movement.species_name;
    row.movement = authority_movement(movement);
    row.date = movement.date;
    row.registration = movement.ring_number.empty() ? movement.microchip : movement.ring_number;
    // A birth has no counterpart; the clutch the book names is the aviary's own.
    row.counterpart = movement.movement == "Nascimento" ? std::string() : movement.contact;
    // Only an exit without a contact falls back on the free-text destination. An entry without
    // one, a birth included, leaves the column blank.
    if (row.counterpart.empty() && movement.kind == MovementKind::exit) {
        row.counterpart = movement.origin_or_destination;
    }
    row.annex = annex;
    row.origin_code = movement.origin_code;
    row.document = movement.document_number;
    return row;
}

void check_year(int year) {
    if (year < 1 || year > 9999) {
        throw ValidationError("Ano inválido.");
    }
}

// Reads the year from the first four characters of an ISO date: "2024-05-03" gives 2024. A shorter
// date gives 0, which check_year never lets through as a year asked for, so such a row matches no
// year.
int year_of(const YearlyRecordRow& row) {
    return row.date.size() >= 4 ? std::stoi(row.date.substr(0, 4)) : 0;
}

}  // namespace

YearlyRecordService::YearlyRecordService(DatabaseManager& db, EventBus& bus,
                                         MovementBookService& book,
                                         CollectionRepository& collections,
                                         BirdPapersRepository& papers)
    : db_(db), bus_(bus), book_(book), collections_(collections), papers_(papers) {}

// A register opened only to be read still writes the file; its reminder then
// stays, as nothing can be noted in it.
void YearlyRecordService::note_written(int year) {
    if (!db_.read_only()) {
        db_.set_app_setting(alerts::yearly_record_key(year), "1");
        // Emitted after the setting is stored, so a listener that asks for the notices again finds
        // the year already noted.
        bus_.emit(events::PAPERS_DUE_CHANGED);
    }
}

std::vector<std::string> YearlyRecordService::due_notices(const std::string& today) {
    std::vector<std::string> notices;
    const auto breeder = db_.get_breeder_info();
    const auto expiry = breeder.find("licence_expiry");
    if (expiry != breeder.end() && expiry->second) {
        if (auto notice = alerts::licence_notice(*expiry->second, today)) {
            notices.push_back(std::move(*notice));
        }
    }
    // Only last year is looked up, the one the reminder is about: on 2025-01-10 that is 2024. Any
    // non-empty setting counts as written. With a date too short to hold a year the set stays
    // empty.
    std::set<int> written;
    if (today.size() >= 4) {
        const int last_year = std::stoi(today.substr(0, 4)) - 1;
        if (!db_.get_app_setting(alerts::yearly_record_key(last_year)).empty()) {
            written.insert(last_year);
        }
    }
    if (auto reminder = alerts::yearly_record_reminder(today, written)) {
        notices.push_back(std::move(*reminder));
    }
    return notices;
}

// The order is a contract: the CSV records and the workbook's columns and cells are filled by
// position, so a heading added or moved here must be changed in both exports too.
const std::vector<std::string>& YearlyRecordService::headings() {
    static const std::vector<std::string> names = {
        "Espécie",        "Movimento",     "Data",
        "Quantidade",     "Nº de registo", "Fornecedor / Destinatário",
        "Anexo CITES/UE", "Proveniência",  "Documento"};
    return names;
}

std::vector<YearlyRecordRow> YearlyRecordService::all_rows() {
    std::vector<YearlyRecordRow> rows;
    for (const Collection& collection : collections_.list_all()) {
        // Read once per species, as all its movements share the annex.
        const std::string annex = papers_.species_annex(*collection.id);
        for (const Movement& movement : book_.all_movements(*collection.id)) {
            // A movement without a date belongs to no year and is left out.
            if (!movement.date.empty()) {
                rows.push_back(row_of(movement, annex));
            }
        }
    }
    // ISO dates sort correctly as text. The sort is stable, so movements of one species on the
    // same day keep the order in which the book gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return std::tie(a.date, a.species) < std::tie(b.date, b.species);
    });
    return rows;
}

std::vector<YearlyRecordRow> YearlyRecordService::rows(int year) {
    check_year(year);
    std::vector<YearlyRecordRow> rows = all_rows();
    std::erase_if(rows, [year](const YearlyRecordRow& row) { return year_of(row) != year; });
    return rows;
}

fs::path YearlyRecordService::export_csv(const fs::path& file_path, int year) {
    check_year(year);
    check_export_target(file_path, app_paths());
    // Gathered before the writer is made, so a failure while reading the register comes before any
    // writing.
    const std::vector<YearlyRecordRow> year_rows = rows(year);
    csv::Writer writer(file_path);
    writer.write_record(headings());
    for (const YearlyRecordRow& row : year_rows) {
        writer.write_record({csv::text(row.species), row.movement, csv::date(row.date),
                             std::to_string(row.quantity), csv::text(row.registration),
                             csv::text(row.counterpart), row.annex, row.origin_code,
                             csv::text(row.document)});
    }
    writer.close();
    // Reached only when the writing and closing have not thrown; otherwise the reminder stays.
    note_written(year);
    return file_path;
}

fs::path YearlyRecordService::export_xlsx(const fs::path& file_path, int year) {
    check_year(year);
    check_export_target(file_path, app_paths());
    using xlsx::Cell;
    using xlsx::ColumnKind;
    const std::vector<xlsx::Column> columns = {
        {headings()[0], ColumnKind::text, 28}, {headings()[1], ColumnKind::text, 16},
        {headings()[2], ColumnKind::date, 12}, {headings()[3], ColumnKind::whole, 11},
        {headings()[4], ColumnKind::text, 20}, {headings()[5], ColumnKind::text, 32},
        {headings()[6], ColumnKind::text, 14}, {headings()[7], ColumnKind::text, 13},
        {headings()[8], ColumnKind::text, 18},
    };
    // Read once for all the sheets, so a register of many years does not read every bird again for
    // each one.
    const std::vector<YearlyRecordRow> every = all_rows();
    int first = year;
    for (const YearlyRecordRow& row : every) {
        // Finds the earliest year with a movement. The lower bound keeps out the 0 of unreadable
        // dates, which would add a sheet for every year back to it. With no earlier movement,
        // first stays at the year asked and there is one sheet.
        if (const int y = year_of(row); y >= 1 && y < first) {
            first = y;
        }
    }
    std::vector<xlsx::Table> sheets;
    // With movements in 2021 and 2023 and 2024 asked for, the sheets are 2024, 2023, 2022 and
    // 2021, those of 2024 and 2022 empty. Movements after the year asked get no sheet.
    for (int y = year; y >= first; --y) {
        xlsx::Table sheet{"Movimentos " + std::to_string(y), columns, {}};
        for (const YearlyRecordRow& row : every) {
            if (year_of(row) == y) {
                // The cells follow the order of the columns above; the quantity goes in as a
                // number to suit its whole-number column.
                sheet.rows.push_back({row.species, row.movement, row.date,
                                      static_cast<double>(row.quantity), row.registration,
                                      row.counterpart, row.annex, row.origin_code, row.document});
            }
        }
        // A year of the register with nothing to declare still gets its
        // sheet, save the years before the first movement.
        sheets.push_back(std::move(sheet));
    }
    xlsx::write_tables(file_path, sheets);
    // Only the year asked is noted, though the workbook also holds the earlier ones.
    note_written(year);
    return file_path;
}

}  // namespace plumaris
