#include "domain/xlsx/calc_chain.h"

#include <algorithm>

#include "domain/xlsx/package_xml.h"

namespace plumaris::xlsx {

bool remove_from_calc_chain(pugi::xml_document& chain, const std::string& sheet_id,
                            const std::vector<std::string>& references) {
    pugi::xml_node root = chain.document_element();
    // An entry without a sheet id belongs to the sheet of the entry before it,
    // so each kept entry is given its sheet id explicitly before any removal.
    std::string current;
    std::vector<pugi::xml_node> doomed;
    bool any_left = false;
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || local_name(c) != "c") {
            continue;
        }
        if (pugi::xml_attribute i = c.attribute("i")) {
            current = i.value();
        } else if (!current.empty()) {
            c.append_attribute("i") = current.c_str();
        }
        bool listed = std::find(references.begin(), references.end(), c.attribute("r").value()) !=
                      references.end();
        if (current == sheet_id && listed) {
            doomed.push_back(c);
        } else {
            any_left = true;
        }
    }
    for (pugi::xml_node c : doomed) {
        root.remove_child(c);
    }
    return any_left;
}

}  // namespace plumaris::xlsx
