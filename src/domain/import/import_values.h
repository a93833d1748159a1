#pragma once

#include <optional>
#include <string>

#include "util/validation.h"

// The values of a breeder's file in the forms the bird register takes: dates
// written the Portuguese way or as a spreadsheet's day numbers, the sex in any
// of the notations breeders use, prices with a decimal comma. Each failure is a
// ValidationError whose sentence quotes the value and says what is expected.
namespace plumaris::bird_import {

// The day a spreadsheet's serial number stands for: in the 1900 date system day 1
// is 1900-01-01 and day 60 the 29 February 1900 the system counts (and no
// calendar has), so that day is refused and later days are counted from
// 1899-12-30; in the 1904 system day 0 is 1904-01-01. A fraction is the time
// of day and is dropped. Nothing outside 1 to 9999-12-31.
std::optional<validation::Date> serial_date(double serial, bool date1904 = false);

// The ISO date ("AAAA-MM-DD") a cell gives, or "" when blank. Read: AAAA-MM-DD
// (also with "/" or "."), DD/MM/AAAA, DD-MM-AAAA, DD.MM.AAAA and the same with a
// two-digit year (taken in this century unless that would pass this year, then
// in the last one), any of them followed by a time of day; and a spreadsheet's
// serial number of 10000 or more (1927 on: a smaller number is far likelier to
// be something else, and four digits are refused as a year alone). `what` opens
// the sentence ("A data de nascimento").
std::string read_date(const std::string& text, const std::string& what, int this_year);

// "M", "F" or "U" for a sex cell: M or F, Macho or Fêmea (with or without the
// accent, any letter case), Male or Female, the breeders' 1.0 and 0.1 (with a
// point or a comma; 1 and 0.1 as a spreadsheet shows the numbers), or blank, U,
// "?" and 0.0.1 for unknown.
std::string read_sex(const std::string& text);

// A price as the bird rules read it: a decimal comma or point, and thousands
// written with the other mark ("1.200,50", "1,200.50") or a blank taken out.
std::string price_text(const std::string& text);

// A text without the apostrophe that a CSV export puts before a leading "=",
// "+", "-" or "@" so that spreadsheets keep it as text (the program's own export
// among them): what the breeder typed.
std::string unprotected(const std::string& text);

}  // namespace plumaris::bird_import
