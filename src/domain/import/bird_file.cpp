/*
 * Opens a breeder's file as one table, whichever of two readers it needs. The first four bytes
 * choose the reader, once check_source_file has let the path through. Each branch fills the table
 * and its own part of the result, and a table left without a header is refused at the end for
 * either kind.
 */
#include "domain/import/bird_file.h"

#include <fstream>
#include <utility>

#include "domain/import/csv_table.h"
#include "domain/import/sheet_table.h"
#include "domain/import/source_file.h"
#include "util/errors.h"
#include "util/path_text.h"

namespace plumaris::bird_import {

namespace {

// A ZIP package (a workbook), or the compound file of an old .xls, which the
// workbook reader refuses with its own sentence.
bool looks_like_workbook(const std::filesystem::path& path) {
    char head[4] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    // gcount keeps just the bytes read: a file of two bytes gives a two-character signature,
    // matches neither kind and goes on as CSV.
    const std::string signature(head, static_cast<std::size_t>(in.gcount()));
    return signature == std::string("PK\x03\x04", 4) ||
           signature == std::string("\xD0\xCF\x11\xE0", 4);
}

}  // namespace

BirdFile read_bird_file(const std::filesystem::path& path, const std::string& sheet) {
    check_source_file(path);
    BirdFile file;
    if (looks_like_workbook(path)) {
        file.kind = FileKind::workbook;
        file.sheets = sheet_names(path);
        file.table = read_sheet_table(path, sheet);
        // An empty name asks for the first worksheet, so its real name is kept for the message
        // below and for the caller.
        file.sheet = sheet.empty() && !file.sheets.empty() ? file.sheets.front() : sheet;
    } else {
        CsvTable csv = read_csv_file(path);
        file.table = std::move(csv.table);
        file.separator = csv.separator;
        file.encoding = csv.encoding;
    }
    if (file.table.header.empty()) {
        throw ValidationError("O ficheiro " + utf8_of(path.filename()) +
                              (file.kind == FileKind::workbook
                                   ? " não tem nada escrito na folha \"" + file.sheet + "\"."
                                   : " não tem nada escrito."));
    }
    return file;
}

}  // namespace plumaris::bird_import
