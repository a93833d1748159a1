/*
 * Builds the summary sentences from two counts; the singular form is used for exactly one, so zero
 * takes the plural.
 */
#include "domain/import/import_report.h"

namespace plumaris::bird_import {

namespace {

std::string counted(std::size_t count, const char* one, const char* many) {
    return count_text(count) + " " + (count == 1 ? one : many);
}

std::string refused_part(std::size_t refused) {
    return counted(refused, "linha recusada", "linhas recusadas");
}

}  // namespace

std::string count_text(std::size_t count) {
    std::string digits = std::to_string(count);
    // Works from the right, so an insertion never shifts the places still to come: "1204567" gets
    // a comma at 4, then at 1. Three digits or fewer get none.
    for (std::size_t mark = digits.size(); mark > 3; mark -= 3) {
        digits.insert(mark - 3, ",");
    }
    return digits;
}

std::string import_report(std::size_t imported, std::size_t refused) {
    return counted(imported, "ave importada", "aves importadas") + "; " + refused_part(refused);
}

std::string check_report(std::size_t ready, std::size_t refused) {
    return counted(ready, "linha pronta a importar", "linhas prontas a importar") + "; " +
           refused_part(refused);
}

}  // namespace plumaris::bird_import
