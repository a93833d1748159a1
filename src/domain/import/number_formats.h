#pragma once

#include <string_view>

// Which number formats of a workbook show a date: a cell that holds a number
// under such a format is a date the breeder typed or picked.
namespace plumaris::bird_import {

// The formats every spreadsheet program knows by number: 14 to 17 and 22 (the
// date forms, 22 with a time), 27 to 36 and 50 to 58 (the dates of East Asian
// locales). The times of day (18 to 21, 45 to 47) are no dates.
bool is_builtin_date_format(int id);

// Whether a format code shows a day or a year: a "d" or a "y" outside quoted
// text, escaped or padding characters and bracketed parts ("[$-816]", "[Red]").
// "dd/mm/yyyy" is a date; "h:mm", "0.00" and "#,##0 \"dias\"" are not.
bool is_date_format_code(std::string_view code);

}  // namespace plumaris::bird_import
