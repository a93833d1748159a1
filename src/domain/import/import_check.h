#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "domain/birds/bird_data.h"
#include "domain/import/bird_fields.h"
#include "domain/import/import_register.h"
#include "domain/import/import_table.h"

namespace plumaris {
class Progress;
}

// The check of every row of a breeder's file before anything is written: each
// row is either ready, with the bird data the bird service takes, or refused with
// its line and the reason.
namespace plumaris::bird_import {

struct ReadyBird {
    std::size_t line = 0;
    // Values in the register's forms (sex "M", "F" or "U", ISO dates, prices with
    // a decimal point); father_bird_id and mother_bird_id name parents that the
    // register already holds.
    BirdData data;
    // Parents that are birds of the file: their places in ImportCheck::ready,
    // always before this one, whose ids are known once they are written.
    std::optional<std::size_t> father_index;
    std::optional<std::size_t> mother_index;
};

struct RefusedLine {
    std::size_t line = 0;
    std::string reason;              // one Portuguese sentence
    std::vector<std::string> cells;  // the row as the file holds it
};

struct ImportCheck {
    // In an order in which every parent comes before its young, otherwise the
    // file's.
    std::vector<ReadyBird> ready;
    // In the order of their lines.
    std::vector<RefusedLine> refused;
};

// Checks every row of the table under the mapping (check_mapping first; its
// refusal is raised). A row is refused when a value cannot be read (a date that
// is none, a sex or price in no known form); when the bird rules refuse it (a
// text too long or with characters that cannot be kept, dates out of order, a
// purchase without its price…); when its ring is taken in the register or
// appears on another row; when a parent ring names no bird of the file or of the
// species, names a bird of the other sex, or two rows; when the file's links make
// the bird its own ancestor; and when a parent of the file is refused, since the
// young would lose the link. Rings compare as the register compares them:
// trimmed, letters A to Z without regard to case.
//
// The register is read once. `progress`, when given, is told how far the check
// got and stops it with Cancelled once cancelled.
ImportCheck check_import(const ImportTable& table, const ColumnMapping& mapping,
                         ImportRegister& stored, const Progress* progress = nullptr);

}  // namespace plumaris::bird_import
