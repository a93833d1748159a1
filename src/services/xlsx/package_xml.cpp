/*
 * Reads and writes the XML parts of a spreadsheet package and follows the relationships between
 * them. parse_part and serialize turn a part into a document and back. Elements are found by name
 * without their namespace prefix, since files may choose different prefixes. A relationship is
 * followed by taking its id from an element, finding the part that lists the relationships, and
 * resolving each target to a part name.
 */
#include "services/xlsx/package_xml.h"

#include <cstring>
#include <sstream>

namespace plumaris::xlsx {

namespace {

// The default flags drop the declaration, white space between elements, comments, processing
// instructions and the doctype. Keeping them lets a part be written back with what it held.
constexpr unsigned PARSE_FLAGS = pugi::parse_default | pugi::parse_declaration |
                                 pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi |
                                 pugi::parse_doctype;

// The transitional and the strict variants of the format use different URIs for the same
// namespace.
bool is_relationships_namespace(std::string_view uri) {
    return uri == "http://schemas.openxmlformats.org/officeDocument/2006/relationships" ||
           uri == "http://purl.oclc.org/ooxml/officeDocument/relationships";
}

// The namespace a prefix is bound to at this element.
std::string_view namespace_of(pugi::xml_node element, const std::string& prefix) {
    std::string declaration = "xmlns:" + prefix;
    // Walks from the element towards the root, so the nearest declaration of the prefix wins, as
    // XML scoping demands.
    for (pugi::xml_node n = element; n; n = n.parent()) {
        if (pugi::xml_attribute a = n.attribute(declaration.c_str())) {
            return a.value();
        }
    }
    return {};
}

}  // namespace

// "x:sheet" gives "sheet". The view points into the document's own text and must not outlive it.
std::string_view local_name(pugi::xml_node element) {
    std::string_view name = element.name();
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Looks at direct children only and returns the first match, or a null node when there is none.
pugi::xml_node child(pugi::xml_node parent, std::string_view name) {
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && local_name(n) == name) {
            return n;
        }
    }
    return {};
}

// The colon is kept, so the result can go straight in front of another element name: "x:sheet"
// gives "x:", and a name without a prefix gives an empty text.
std::string prefix_of(pugi::xml_node element) {
    std::string_view name = element.name();
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon + 1));
}

// The prefix is looked up rather than assumed to be "r". A plain "id" attribute is a different one
// and is passed over.
pugi::xml_attribute relationship_id(pugi::xml_node element) {
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        std::string_view name = a.name();
        std::size_t colon = name.find(':');
        if (colon != std::string_view::npos && name.substr(colon + 1) == "id" &&
            is_relationships_namespace(namespace_of(element, std::string(name.substr(0, colon))))) {
            return a;
        }
    }
    return {};
}

std::unique_ptr<pugi::xml_document> parse_part(const std::string& part, const std::string& data) {
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result parsed = doc->load_buffer(data.data(), data.size(), PARSE_FLAGS);
    if (!parsed) {
        throw TemplateError("XML inválido na parte " + part + " (" + parsed.description() + ")");
    }
    return doc;
}

std::string serialize(const pugi::xml_document& doc) {
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, which would mix with the white space kept by
    // the parser.
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
std::string rels_part_of(const std::string& part) {
    std::size_t slash = part.rfind('/');
    std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return folder + "_rels/" + file + ".rels";
}

// A leading slash starts at the package root; other targets start at the source part's folder.
// From "xl/worksheets/sheet1.xml", "../drawings/drawing1.xml" gives "xl/drawings/drawing1.xml". A
// ".." beyond the root is ignored.
std::string resolve_target(const std::string& source_part, const std::string& target) {
    std::string joined;
    if (!target.empty() && target.front() == '/') {
        joined = target.substr(1);
    } else {
        std::size_t slash = source_part.rfind('/');
        joined = (slash == std::string::npos ? "" : source_part.substr(0, slash + 1)) + target;
    }
    std::vector<std::string> segments;
    std::stringstream in(joined);
    for (std::string segment; std::getline(in, segment, '/');) {
        if (segment == "..") {
            if (!segments.empty()) {
                segments.pop_back();
            }
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
    }
    std::string resolved;
    for (const auto& segment : segments) {
        resolved += (resolved.empty() ? "" : "/") + segment;
    }
    return resolved;
}

std::vector<Relationship> relationships(const pugi::xml_document& rels,
                                        const std::string& source_part) {
    std::vector<Relationship> found;
    pugi::xml_node root = rels.document_element();
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element || local_name(n) != "Relationship") {
            continue;
        }
        Relationship r{n.attribute("Id").value(), n.attribute("Type").value(), {}, n};
        // An external target, such as a web link, is no part of the package, so target_part stays
        // empty.
        if (std::strcmp(n.attribute("TargetMode").value(), "External") != 0) {
            r.target_part = resolve_target(source_part, n.attribute("Target").value());
        }
        found.push_back(std::move(r));
    }
    return found;
}

// Compares the last segment of the type URI, which suits both variants of the format. The slash
// keeps "sheet" from matching a type that ends in "/worksheet".
bool type_is(const std::string& type, std::string_view kind) {
    std::string suffix = "/" + std::string(kind);
    return type.size() > suffix.size() &&
           type.compare(type.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace plumaris::xlsx
