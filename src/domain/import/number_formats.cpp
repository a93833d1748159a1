/*
 * Tells whether a workbook's number format shows a date, either from the format's number or by
 * scanning its code for a day or year letter.
 */
#include "domain/import/number_formats.h"

namespace plumaris::bird_import {

bool is_builtin_date_format(int id) {
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

bool is_date_format_code(std::string_view code) {
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            // A quote or bracket left open ends the scan as no date.
            if (close == std::string_view::npos) {
                return false;
            }
            i = close;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos) {
                return false;
            }
            // The loop's own step then moves past the bracket, so the "d" in "[Red]0.00" is not
            // taken for a day.
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;  // the next character is shown, padded or repeated as it is
        } else if (c == 'd' || c == 'D' || c == 'y' || c == 'Y') {
            return true;
        }
    }
    return false;
}

}  // namespace plumaris::bird_import
