#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"

// Reading and writing the XML parts of a spreadsheet package. Element names are
// matched by local name, so parts written with a namespace prefix ("x:row")
// are read like those written without one.
namespace plumaris::xlsx {

// The template is not a workbook that can be filled; the message says why.
// Raised by the helpers with the reason alone, which WorkbookTemplate completes.
class TemplateError : public ValidationError {
  public:
    using ValidationError::ValidationError;
};

std::string_view local_name(pugi::xml_node element);
// The first child element with that local name.
pugi::xml_node child(pugi::xml_node parent, std::string_view name);
// The namespace prefix of an element with its colon ("x:"), or "".
std::string prefix_of(pugi::xml_node element);
// The "id" attribute in the relationships namespace, whatever its prefix.
pugi::xml_attribute relationship_id(pugi::xml_node element);

std::unique_ptr<pugi::xml_document> parse_part(const std::string& part, const std::string& data);
std::string serialize(const pugi::xml_document& doc);

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"; "" (the package) -> "_rels/.rels".
std::string rels_part_of(const std::string& part);
// The part a relationship target names, relative to the part that holds it.
std::string resolve_target(const std::string& source_part, const std::string& target);

struct Relationship {
    std::string id;
    std::string type;
    std::string target_part;  // empty for an external target
    pugi::xml_node node;
};

std::vector<Relationship> relationships(const pugi::xml_document& rels,
                                        const std::string& source_part);
// Whether a relationship type is of the kind ("worksheet", "calcChain"…), in
// the transitional or the strict vocabulary.
bool type_is(const std::string& type, std::string_view kind);

}  // namespace plumaris::xlsx
