/*
 * Writes one CSV record per refused row, with the line and reason put before the header names and
 * the row's own cells.
 */
#include "domain/import/refused_lines.h"

#include "domain/files/csv_writer.h"
#include "domain/files/export_target.h"
#include "util/paths.h"

namespace plumaris::bird_import {

void write_refused_lines(const std::filesystem::path& path, const std::vector<std::string>& header,
                         const std::vector<RefusedLine>& refused) {
    // Runs before the writer is made, so a refused target stops everything first.
    check_export_target(path, app_paths());
    csv::Writer writer(path);
    std::vector<std::string> record = {"Linha", "Motivo"};
    for (const auto& name : header) {
        record.push_back(csv::text(name));
    }
    writer.write_record(record);
    for (const RefusedLine& line : refused) {
        // The assignment clears the previous record. Short rows are not padded to the header's
        // width.
        record = {std::to_string(line.line), csv::text(line.reason)};
        for (const auto& cell : line.cells) {
            record.push_back(csv::text(cell));
        }
        writer.write_record(record);
    }
    writer.close();
}

}  // namespace plumaris::bird_import
