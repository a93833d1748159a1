#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "util/errors.h"

// Reading and writing the XML parts of a spreadsheet package. Element names are
// matched by local name, so parts written with a namespace prefix ("x:row")
// are read like those written without one.
namespace plumaris::xlsx {

// The template is not a workbook that can be filled, or its filled copy could not
// be written; the message is one sentence that names the file and says why.
class TemplateError : public ValidationError {
  public:
    using ValidationError::ValidationError;
};

// What is wrong with a part of a package, as the end of a sentence ("a parte
// xl/workbook.xml não é XML bem formado"): raised by the helpers, which know no
// file, and turned into one TemplateError by refuse_template.
class TemplateFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Raises "O ficheiro {name} não é um livro Excel válido: {reason}.".
[[noreturn]] void refuse_template(const std::filesystem::path& path, const std::string& reason);

std::string_view local_name(pugi::xml_node element);
// The first child element with that local name.
pugi::xml_node child(pugi::xml_node parent, std::string_view name);
// The namespace prefix of an element with its colon ("x:"), or "".
std::string prefix_of(pugi::xml_node element);
// The "id" attribute in the relationships namespace, whatever its prefix.
pugi::xml_attribute relationship_id(pugi::xml_node element);

// Raises TemplateFault when the part is no well-formed XML.
std::unique_ptr<pugi::xml_document> parse_part(const std::string& part, const std::string& data);
// The document as UTF-8, its declaration saying so.
std::string serialize(pugi::xml_document& doc);
// Raises TemplateFault unless the part is well-formed XML 1.0 as strict readers
// take it: UTF-8 throughout, no character XML forbids (raw or as a reference),
// and parsable. The parser alone is lenient about the characters.
void check_well_formed(const std::string& part, const std::string& data);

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
