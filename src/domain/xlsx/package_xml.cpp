/*
 * Reads, searches and writes the XML parts of an Excel package, and follows the relationships that
 * link one part to another. Elements are found by local name, whatever prefix the workbook uses,
 * and relationship ids by the namespace their prefix is bound to. A part is parsed with its
 * blanks, comments and declarations kept, so that serialize can write them back. check_well_formed
 * is the stricter test for text already written: it scans the characters itself before parsing.
 */
#include "domain/xlsx/package_xml.h"

#include <cstdint>
#include <cstring>
#include <sstream>
#include <utility>

#include "util/path_text.h"
#include "util/utf8.h"

namespace plumaris::xlsx {

namespace {

// By default pugixml drops the declaration, comments, processing instructions, the doctype and
// text made only of blanks; the extra flags keep them, or they would be lost when the part is
// written again.
constexpr unsigned PARSE_FLAGS = pugi::parse_default | pugi::parse_declaration |
                                 pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi |
                                 pugi::parse_doctype;

// The transitional and the strict form of Office Open XML name this namespace differently, and a
// workbook may use either.
bool is_relationships_namespace(std::string_view uri) {
    return uri == "http://schemas.openxmlformats.org/officeDocument/2006/relationships" ||
           uri == "http://purl.oclc.org/ooxml/officeDocument/relationships";
}

// The namespace a prefix is bound to at this element.
std::string_view namespace_of(pugi::xml_node element, const std::string& prefix) {
    std::string declaration = "xmlns:" + prefix;
    // Goes from the element outwards, so the nearest declaration wins, as XML scoping asks; an
    // unbound prefix gives empty text.
    for (pugi::xml_node n = element; n; n = n.parent()) {
        if (pugi::xml_attribute a = n.attribute(declaration.c_str())) {
            return a.value();
        }
    }
    return {};
}

// The characters XML 1.0 allows in a document.
bool is_xml_char(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The character a reference such as "&#38;" or "&#x26;" names, from just after
// "&#"; INVALID when it is no well-formed reference.
char32_t referenced_char(const std::string& data, std::size_t from) {
    // XML allows only the small x here; "&#X26;" fails at its first character.
    const bool hex = from < data.size() && data[from] == 'x';
    std::size_t i = from + (hex ? 1 : 0);
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (; i < data.size() && data[i] != ';'; ++i, ++digits) {
        const char c = data[i];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        // Stopping as soon as the value passes the last code point keeps a long run of digits from
        // overflowing it.
        if (digit < 0 || value > 0x10FFFF) {
            return utf8::INVALID;
        }
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    }
    // Refuses "&#;" and a reference without its semicolon. The value is tested again because the
    // last digit can be the one that takes it too far: "&#x110000;" exceeds the limit only after
    // its sixth digit.
    if (digits == 0 || i == data.size() || value > 0x10FFFF) {
        return utf8::INVALID;
    }
    return static_cast<char32_t>(value);
}

// Where a section whose text is taken literally (a comment, CDATA, a processing
// instruction) that opens at `at` ends, or npos when none opens there.
std::size_t literal_section_end(const std::string& data, std::size_t at) {
    for (const auto& [open, close] :
         {std::pair{"<!--", "-->"}, std::pair{"<![CDATA[", "]]>"}, std::pair{"<?", "?>"}}) {
        if (data.compare(at, std::strlen(open), open) == 0) {
            const std::size_t end = data.find(close, at + std::strlen(open));
            // A section that is never closed runs to the end of the data; its missing end is left
            // to the parse that follows the scan.
            return end == std::string::npos ? data.size() : end + std::strlen(close);
        }
    }
    return std::string::npos;
}

}  // namespace

// Does not return: it wraps the reason in a message that names the file without its folder.
void refuse_template(const std::filesystem::path& path, const std::string& reason) {
    throw TemplateError("O ficheiro " + utf8_of(path.filename()) +
                        " não é um livro Excel válido: " + reason + ".");
}

std::string_view local_name(pugi::xml_node element) {
    std::string_view name = element.name();
    std::size_t colon = name.find(':');
    // "x:row" gives "row". The view points into the name the document holds, so it must not
    // outlive the document or a renaming of the element.
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Looks at direct children only and gives the first match, or a null node; a null parent gives a
// null node too, so calls can be chained.
pugi::xml_node child(pugi::xml_node parent, std::string_view name) {
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && local_name(n) == name) {
            return n;
        }
    }
    return {};
}

std::string prefix_of(pugi::xml_node element) {
    std::string_view name = element.name();
    std::size_t colon = name.find(':');
    // The colon is kept, so the result can be put straight before a new element's name: "x:" from
    // "x:row", nothing from "row".
    return colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon + 1));
}

pugi::xml_attribute relationship_id(pugi::xml_node element) {
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        std::string_view name = a.name();
        std::size_t colon = name.find(':');
        // The prefix is often "r" but need not be, so its binding decides. A plain "id" is passed
        // over: in XML an attribute without a prefix is in no namespace.
        if (colon != std::string_view::npos && name.substr(colon + 1) == "id" &&
            is_relationships_namespace(namespace_of(element, std::string(name.substr(0, colon))))) {
            return a;
        }
    }
    return {};
}

std::unique_ptr<pugi::xml_document> parse_part(const std::string& part, const std::string& data) {
    auto doc = std::make_unique<pugi::xml_document>();
    // pugixml works out the encoding from the data and parses a copy of it, so the caller's string
    // may go away while the document lives.
    pugi::xml_parse_result parsed = doc->load_buffer(data.data(), data.size(), PARSE_FLAGS);
    if (!parsed) {
        // Names only the part, since the path of the workbook is not known here.
        throw TemplateFault("a parte " + part + " não é XML bem formado");
    }
    return doc;
}

std::string serialize(pugi::xml_document& doc) {
    // A part read from UTF-16 is written as UTF-8, and must not claim otherwise.
    pugi::xml_node declaration = doc.first_child();
    if (declaration.type() == pugi::node_declaration && declaration.attribute("encoding")) {
        declaration.attribute("encoding").set_value("UTF-8");
    }
    std::ostringstream out;
    // Raw format adds no indentation or line breaks; the blanks kept by the parse are already in
    // the text.
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

void check_well_formed(const std::string& part, const std::string& data) {
    const TemplateFault unreadable("a parte " + part + " não ficou legível");
    std::size_t literal_end = 0;  // the end of the literal section being read
    for (std::size_t i = 0; i < data.size();) {
        // A "<" inside an open literal section starts nothing, so a comment that mentions "<?" is
        // not cut into two sections.
        if (i >= literal_end && data[i] == '<') {
            const std::size_t end = literal_section_end(data, i);
            literal_end = end == std::string::npos ? 0 : end;
        }
        // In a comment, CDATA or processing instruction "&#1;" is just text and passes; elsewhere
        // it names a character XML forbids, and the part is refused.
        if (i >= literal_end && data.compare(i, 2, "&#") == 0 &&
            !is_xml_char(referenced_char(data, i + 2))) {
            throw unreadable;
        }
        // This call also moves i on, and is the loop's only step; it covers the characters of
        // literal sections as well.
        if (!is_xml_char(utf8::next(data, i))) {
            throw unreadable;
        }
    }
    pugi::xml_document doc;
    // The encoding is stated instead of detected, because the scan above has read the data as
    // UTF-8.
    if (!doc.load_buffer(data.data(), data.size(), PARSE_FLAGS, pugi::encoding_utf8)) {
        throw unreadable;
    }
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and an empty part gives "_rels/.rels",
// where a package keeps its own relationships.
std::string rels_part_of(const std::string& part) {
    std::size_t slash = part.rfind('/');
    std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return folder + "_rels/" + file + ".rels";
}

// A target is relative to the folder of its source part: "../drawings/drawing1.xml" from
// "xl/worksheets/sheet1.xml" gives "xl/drawings/drawing1.xml". One that starts with a slash counts
// from the package root.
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
            // A ".." with no folder left to leave is ignored, so the result stays within the
            // package.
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
        // The node is a handle into rels, not a copy, so that document must outlive the list.
        Relationship r{n.attribute("Id").value(), n.attribute("Type").value(), {}, n};
        // An external target is an address rather than a part, so its target_part stays empty.
        if (std::strcmp(n.attribute("TargetMode").value(), "External") != 0) {
            r.target_part = resolve_target(source_part, n.attribute("Target").value());
        }
        found.push_back(std::move(r));
    }
    return found;
}

bool type_is(const std::string& type, std::string_view kind) {
    // The slash makes the whole last segment match: the kind "sheet" is not found in a type ending
    // in "/worksheet". Comparing only the end lets the transitional and strict types both match.
    std::string suffix = "/" + std::string(kind);
    return type.size() > suffix.size() &&
           type.compare(type.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace plumaris::xlsx
