#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "domain/import/import_table.h"
#include "domain/import/text_encoding.h"

// A breeder's file of birds opened for the import, whatever its kind: the table
// of its rows and what was found of its form, for the preview to say.
namespace plumaris::bird_import {

enum class FileKind { csv, workbook };

struct BirdFile {
    FileKind kind = FileKind::csv;
    ImportTable table;
    // A CSV file's form.
    char separator = ';';
    TextEncoding encoding = TextEncoding::utf8;
    // A workbook's worksheets and the one read.
    std::vector<std::string> sheets;
    std::string sheet;
};

// Reads the file: a workbook (told by its content, a ZIP package, not by its
// name) on its first worksheet or the one named, anything else as CSV. Raises
// ValidationError with a sentence naming the file when it cannot be read or
// holds nothing (no row with a cell written).
BirdFile read_bird_file(const std::filesystem::path& path, const std::string& sheet = {});

}  // namespace plumaris::bird_import
