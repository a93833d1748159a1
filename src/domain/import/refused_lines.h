#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "domain/import/import_check.h"

namespace plumaris::bird_import {

// Writes the refused lines as a CSV file in the program's CSV form (csv_writer.h),
// from which the breeder can correct them: "Linha", "Motivo", then the file's own
// header, and one record per refused line with its cells as the file held them.
// The target is checked as every export's is (export_target.h); raises
// ValidationError there and FileError when it cannot be written.
void write_refused_lines(const std::filesystem::path& path, const std::vector<std::string>& header,
                         const std::vector<RefusedLine>& refused);

}  // namespace plumaris::bird_import
