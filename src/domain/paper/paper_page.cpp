/*
 * Holds the pieces that page layouts share: the dash for a missing value and the breeder block.
 * The block skips empty fields and moves down only for the lines it writes, so its height depends
 * on the data and the caller must go on from the y it returns.
 */
#include "domain/paper/paper_page.h"

#include "util/validation.h"

namespace plumaris::paper {

namespace {

std::string field(const BreederInfo& breeder, const char* name) {
    // A missing key and a blank value both come back empty, so callers need a single test.
    const auto found = breeder.find(name);
    return found == breeder.end() ? std::string() : validation::clean_text(found->second);
}

// The labelled parts that have a value, joined by " • ".
std::string joined(std::initializer_list<std::pair<const char*, std::string>> parts) {
    std::string text;
    for (const auto& [label, value] : parts) {
        if (value.empty()) {
            continue;
        }
        // The separator is added only once there is text before it, so a skipped first part leaves
        // no leading bullet.
        text += (text.empty() ? "" : " • ") + std::string(label) + value;
    }
    return text;
}

}  // namespace

std::string or_nothing(const std::string& value) {
    // The cleaned text serves only for the test; a value that is kept comes back unchanged.
    return validation::clean_text(value).empty() ? NOTHING : value;
}

double add_breeder_header(Page& page, const BreederInfo& breeder, const Rect& area, bool contacts) {
    double y = area.y;
    const std::string name = field(breeder, "name");
    page.texts.push_back({{area.x, y, area.width, 7},
                          name.empty() ? "Criador (dados por preencher na página Dados)" : name,
                          13,
                          true});
    y += 7;
    const std::string numbers =
        joined({{"NIF ", field(breeder, "nif")},
                {"BI/CC ", field(breeder, "bi_cc")},
                {"Nº de registo nacional CITES ", field(breeder, "cites_number")}});
    if (!numbers.empty()) {
        page.texts.push_back({{area.x, y, area.width, 5}, numbers, 9, false, Align::left, INK});
        y += 5;
    }
    if (contacts) {
        const std::string place = joined({{"", field(breeder, "postal_code")},
                                          {"", field(breeder, "locality")},
                                          {"Distrito de ", field(breeder, "district")}});
        // The place is already joined and goes in as one part, so the address line stays correct
        // when either half is empty.
        const std::string address = joined({{"", field(breeder, "address")}, {"", place}});
        const std::string reach =
            joined({{"Tel. ", field(breeder, "phone")}, {"", field(breeder, "email")}});
        for (const std::string& line : {address, reach}) {
            if (!line.empty()) {
                page.texts.push_back(
                    {{area.x, y, area.width, 4.5}, line, 8, false, Align::left, MUTED});
                y += 4.5;
            }
        }
    }
    y += 1.5;
    page.lines.push_back({area.x, y, area.right(), y, 0.4, false, RULE});
    // The block takes 10.5 mm with the name alone and 24.5 mm with every line present.
    return y + 2;
}

}  // namespace plumaris::paper
