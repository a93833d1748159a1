/*
 * Writes the birds, the clutches and a year's finances as CSV files, all along one path. The
 * species and the target are checked, the rows are read through the services, each row becomes a
 * list of strings, and the header and records are then written together. Reading ends before the
 * writer is made, so a failing read never leaves a half-written file. Birds and clutches also draw
 * on values the repositories give as stored, matched to their rows by id.
 */
#include "domain/export/export_service.h"

#include <algorithm>
#include <string>
#include <vector>

#include "domain/birds/bird_service.h"
#include "domain/clutches/breeding_figures.h"
#include "domain/clutches/clutch_service.h"
#include "domain/collections/current_collection.h"
#include "domain/export/export_columns.h"
#include "domain/export/export_rows.h"
#include "domain/files/csv_writer.h"
#include "domain/files/export_target.h"
#include "domain/finance/expense_service.h"
#include "domain/finance/revenue_service.h"
#include "store/models/bird.h"
#include "store/repositories/bird_repository.h"
#include "store/repositories/clutch_repository.h"
#include "util/clock.h"
#include "util/errors.h"
#include "util/paths.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

// A record without an id gives an empty cell rather than a 0 that could be taken for one.
std::string id_text(const std::optional<std::int64_t>& id) {
    return id ? std::to_string(*id) : std::string();
}

// Text fields go through csv::text, so that none runs as a formula; ids, counts,
// money and dates are written as they are.
std::vector<std::string> bird_record(const Bird& bird, const StoredPrices& prices) {
    // The order is that of export_columns::birds(). Both prices come from the stored values passed
    // in, not from the bird.
    return {id_text(bird.id),
            csv::text(bird.name),
            csv::text(bird.ring_number),
            csv::text(bird.species),
            csv::text(bird.mutation_visual),
            csv::text(bird.mutation_genetic),
            csv::text(bird.sex),
            csv::date(bird.birth_date),
            csv::text(bird.status),
            csv::text(bird.origin),
            csv::stored_money(prices.purchase_price),
            csv::date(bird.purchase_date),
            csv::stored_money(prices.sale_price),
            csv::date(bird.sale_date),
            csv::text(bird.cage_no),
            csv::text(bird.cites_name),
            csv::text(csv::flatten_notes(bird.notes))};
}

std::vector<std::string> clutch_record(const Clutch& clutch, const ClutchListMetrics& metrics,
                                       const StoredValue& incubation_days) {
    // The order is that of export_columns::clutches(), joining three sources: the clutch, its
    // computed metrics and the incubation period as stored.
    return {id_text(clutch.id),
            csv::text(export_rows::pair_label(clutch)),
            csv::text(clutch.reg_number),
            csv::text(clutch.viveiro_no),
            csv::text(clutch.ninhada_no),
            csv::date(clutch.lay_date),
            csv::whole_days(incubation_days),
            std::to_string(metrics.eggs_total),
            std::to_string(metrics.born_total),
            std::to_string(metrics.pending_creation),
            csv::date(metrics.next_hatch_date),
            csv::text(metrics.status),
            csv::text(csv::flatten_notes(clutch.notes))};
}

// A template because expenses and revenues are separate types that share these field names. Their
// dates are named differently, expense_date and revenue_date, so the date comes in as an argument.
// The kind is one of two fixed words, which is why it skips csv::text.
template <class Movement>
std::vector<std::string> finance_record(const Movement& entry, const char* kind,
                                        const std::string& date) {
    return {id_text(entry.id),
            kind,
            csv::date(date),
            csv::text(entry.category),
            csv::text(entry.description),
            csv::money(entry.amount),
            csv::text(entry.bird_name.value_or("")),
            csv::text(entry.bird_ring.value_or("")),
            csv::text(csv::flatten_notes(entry.notes))};
}

// Takes the records complete, so nothing is read while the file is open. The header is written
// like any record and has to come first.
void write_file(const fs::path& file_path, const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& records) {
    csv::Writer writer(file_path);
    writer.write_record(header);
    for (const auto& record : records) {
        writer.write_record(record);
    }
    writer.close();
}

}  // namespace

// The services, repositories and database are held by reference and must outlive this object; only
// the species provider is owned.
ExportService::ExportService(DatabaseManager& db, BirdService& birds, ClutchService& clutches,
                             BreedingFigures& figures, ExpenseService& expenses,
                             RevenueService& revenues, BirdRepository& bird_rows,
                             ClutchRepository& clutch_rows, CollectionProvider context_getter)
    : db_(db),
      birds_(birds),
      clutches_(clutches),
      figures_(figures),
      expenses_(expenses),
      revenues_(revenues),
      bird_rows_(bird_rows),
      clutch_rows_(clutch_rows),
      context_getter_(std::move(context_getter)) {}

// The CSV exports need a species, then a target that is no file of the program's own.
std::int64_t ExportService::require_species(const fs::path& file_path) const {
    // Asked at each export rather than once at construction, so a change of species between two
    // exports is followed.
    const std::int64_t species = require_current_species(context_getter_);
    check_export_target(file_path, app_paths());
    return species;
}

fs::path ExportService::export_birds_csv(const fs::path& file_path) {
    const std::int64_t species = require_species(file_path);
    // The prices as stored: a text another program wrote there is written as it is.
    const auto prices = bird_rows_.stored_prices(species);
    std::vector<std::vector<std::string>> records;
    for (const Bird& bird : birds_.list_birds("")) {
        // A bird missing from the map gets a default-constructed entry, so its row is still
        // written. A bird without an id is looked up under 0.
        records.push_back(bird_record(bird, export_rows::stored_or_none(prices, bird.id)));
    }
    write_file(file_path, export_columns::headings(export_columns::birds()), records);
    return file_path;
}

fs::path ExportService::export_clutches_csv(const fs::path& file_path) {
    const std::int64_t species = require_species(file_path);
    std::vector<Clutch> listed = clutches_.list_clutches("");
    const auto incubation = clutch_rows_.stored_incubation_days(species);
    // The figures of all clutches at once, so the export reads a fixed number of times.
    std::vector<ClutchListMetrics> metrics = figures_.get_clutch_list_metrics(listed);
    std::vector<std::vector<std::string>> records;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // Clutch and metrics are paired by index: this relies on get_clutch_list_metrics giving
        // one entry per clutch, in the order of the list passed in. The incubation period is
        // matched by id instead.
        records.push_back(clutch_record(listed[i], metrics[i],
                                        export_rows::stored_or_none(incubation, listed[i].id)));
    }
    write_file(file_path, export_columns::headings(export_columns::clutches()), records);
    return file_path;
}

fs::path ExportService::export_finances_csv(const fs::path& file_path, std::optional<int> year) {
    // Called for its two checks; the species id itself is not needed here, as the entries are read
    // by year through the services.
    require_species(file_path);
    // The year is tested for presence before it is read. Without one, the local clock's year is
    // parsed from its text, "2031" giving 2031.
    const int chosen = year && *year != 0 ? *year : std::stoi(clock::format_local("%Y"));
    // The line type is spelled out because it appears only in finance_lines' return type and
    // cannot be deduced. The lambda is generic since it is called with an expense in one loop and
    // a revenue in the other.
    const auto records = export_rows::finance_lines<std::vector<std::string>>(
        expenses_, revenues_, chosen,
        [](const auto& entry, const char* kind, const std::string& date) {
            return finance_record(entry, kind, date);
        });
    write_file(file_path, export_columns::headings(export_columns::finances()), records);
    return file_path;
}

}  // namespace plumaris
