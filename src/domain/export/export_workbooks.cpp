// The exports of ExportService as workbooks: the rows and columns of the CSV
// files, with amounts as numbers, dates as dates and counts as counts, so that
// a spreadsheet sums them as they come.
#include <string>
#include <vector>

#include "domain/birds/bird_service.h"
#include "domain/clutches/breeding_figures.h"
#include "domain/clutches/clutch_service.h"
#include "domain/export/export_columns.h"
#include "domain/export/export_rows.h"
#include "domain/export/export_service.h"
#include "domain/files/csv_writer.h"
#include "domain/files/export_target.h"
#include "store/models/bird.h"
#include "store/repositories/bird_repository.h"
#include "store/repositories/clutch_repository.h"
#include "util/clock.h"
#include "util/paths.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

using xlsx::Cell;

// A record without an id gives an empty cell, not 0. The cast is exact for ids up to 2^53, beyond
// which a double skips whole numbers.
Cell id_cell(const std::optional<std::int64_t>& id) {
    return id ? Cell(static_cast<double>(*id)) : Cell();
}

// A count of 0 is written as 0, unlike days_cell, where 0 leaves the cell empty.
Cell count_cell(std::int64_t count) {
    return static_cast<double>(count);
}

// A number of days as stored; none for nothing or 0, as the CSV file has it.
Cell days_cell(const StoredValue& value) {
    // Only a stored number equal to 0 is blanked. 21 passes as a number, and a stored text passes
    // as that text, even "0".
    if (const auto* days = std::get_if<double>(&value); days && *days == 0) {
        return {};
    }
    return value;
}

// The 17 cells stand in the order of export_columns::birds(), matched by position alone: a field
// added or moved here must be added or moved there too. The prices come from StoredPrices and not
// from the bird, so an amount stored as text is still shown.
std::vector<Cell> bird_row(const Bird& bird, const StoredPrices& prices) {
    return {id_cell(bird.id),
            bird.name,
            bird.ring_number,
            bird.species,
            bird.mutation_visual,
            bird.mutation_genetic,
            bird.sex,
            bird.birth_date,
            bird.status,
            bird.origin,
            prices.purchase_price,
            bird.purchase_date,
            prices.sale_price,
            bird.sale_date,
            bird.cage_no,
            bird.cites_name,
            csv::flatten_notes(bird.notes)};
}

// The 13 cells follow export_columns::clutches() by position. The incubation days come apart from
// the clutch, as stored, while the egg and birth counts come from the computed metrics.
std::vector<Cell> clutch_row(const Clutch& clutch, const ClutchListMetrics& metrics,
                             const StoredValue& incubation_days) {
    return {id_cell(clutch.id),
            export_rows::pair_label(clutch),
            clutch.reg_number,
            clutch.viveiro_no,
            clutch.ninhada_no,
            clutch.lay_date,
            days_cell(incubation_days),
            count_cell(metrics.eggs_total),
            count_cell(metrics.born_total),
            count_cell(metrics.pending_creation),
            metrics.next_hatch_date,
            metrics.status,
            csv::flatten_notes(clutch.notes)};
}

// Serves both expenses and revenues, which need only share the members read here. Kind and date
// are passed in because the entry alone does not supply them. An entry without a bird gets empty
// texts for name and ring.
template <class Movement>
std::vector<Cell> finance_row(const Movement& entry, const char* kind, const std::string& date) {
    return {id_cell(entry.id),
            std::string(kind),
            date,
            entry.category,
            entry.description,
            entry.amount,
            entry.bird_name.value_or(""),
            entry.bird_ring.value_or(""),
            csv::flatten_notes(entry.notes)};
}

// Hands the path back so that each export can end with this call. The rows are moved through, not
// copied, since a table may be long.
fs::path write_table(const fs::path& file_path, std::string sheet_name,
                     const export_columns::Columns& columns, std::vector<std::vector<Cell>> rows) {
    xlsx::write_table(file_path, {std::move(sheet_name), columns, std::move(rows)});
    return file_path;
}

}  // namespace

fs::path ExportService::export_birds_xlsx(const fs::path& file_path) {
    const std::int64_t species = require_species(file_path);
    // Read once for the species and then looked up by bird id, which spares a query for each bird
    // in the loop.
    const auto prices = bird_rows_.stored_prices(species);
    std::vector<std::vector<Cell>> rows;
    for (const Bird& bird : birds_.list_birds("")) {
        rows.push_back(bird_row(bird, export_rows::stored_or_none(prices, bird.id)));
    }
    return write_table(file_path, "Aves", export_columns::birds(), std::move(rows));
}

fs::path ExportService::export_clutches_xlsx(const fs::path& file_path) {
    const std::int64_t species = require_species(file_path);
    const std::vector<Clutch> listed = clutches_.list_clutches("");
    const auto incubation = clutch_rows_.stored_incubation_days(species);
    // metrics[i] belongs to listed[i], so the list must not be sorted or filtered between this
    // call and the loop. The incubation days are matched by clutch id instead and do not depend on
    // the order.
    const std::vector<ClutchListMetrics> metrics = figures_.get_clutch_list_metrics(listed);
    std::vector<std::vector<Cell>> rows;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        rows.push_back(clutch_row(listed[i], metrics[i],
                                  export_rows::stored_or_none(incubation, listed[i].id)));
    }
    return write_table(file_path, "Posturas", export_columns::clutches(), std::move(rows));
}

fs::path ExportService::export_finances_xlsx(const fs::path& file_path, std::optional<int> year) {
    require_species(file_path);
    // No year and year 0 both mean the current year by local time; any other number is taken as it
    // is.
    const int chosen = year && *year != 0 ? *year : std::stoi(clock::format_local("%Y"));
    // finance_row is a template and cannot be passed by name alone; the generic lambda lets
    // finance_lines hand it entries of either type, each with its kind and date.
    auto rows = export_rows::finance_lines<std::vector<Cell>>(
        expenses_, revenues_, chosen,
        [](const auto& entry, const char* kind, const std::string& date) {
            return finance_row(entry, kind, date);
        });
    // The sheet name carries the year actually used, so an export asked for without one still
    // shows which year it covers.
    return write_table(file_path, "Finanças " + std::to_string(chosen), export_columns::finances(),
                       std::move(rows));
}

}  // namespace plumaris
