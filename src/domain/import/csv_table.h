#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "domain/import/import_table.h"
#include "domain/import/text_encoding.h"

// Reading a CSV file of birds as spreadsheet programs write one: fields between
// ";", "," or tabs, each quoted or not (a quoted field holds separators, line
// breaks and quotes written twice), records ending in CR LF, LF or CR.
namespace plumaris::bird_import {

struct CsvTable {
    ImportTable table;
    char separator = ';';
    TextEncoding encoding = TextEncoding::utf8;
};

// The separator of the first records (at most 64 KiB of them): of ";", tab and
// ",", the one that cuts the header into two fields or more and gives most
// records the header's number of fields (then the most fields, then that order).
// A file of one column gives ";".
char detect_separator(std::string_view text);

// The records of UTF-8 text, numbered from 1. Raises ValidationError when the
// text ends inside a quoted field (naming the record where it opened), when a
// record has more than MAX_COLUMNS fields or all of them more than MAX_CELLS.
std::vector<TableRow> split_records(std::string_view text, char separator);

// The table of a file's bytes: encoding and separator detected.
CsvTable read_csv_bytes(std::string bytes);

// Raises ValidationError with a sentence naming the file when it cannot be
// read (source_file.h).
CsvTable read_csv_file(const std::filesystem::path& path);

// "Ponto e vírgula (;)", "Vírgula (,)", "Tabulação".
std::string separator_name(char separator);

}  // namespace plumaris::bird_import
