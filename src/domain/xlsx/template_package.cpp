/*
 * Opens a spreadsheet file as a ZIP package and refuses it early if it is too big, of the wrong
 * kind, damaged or ambiguous in its part names. The constructor goes from the cheapest check to
 * the dearest: file size, first bytes, entry list, then the names and claimed sizes, which it
 * records. Later lookups are answered from that record, while reads go to the archive with a bound
 * of their own. Failures while opening name the file; failures while reading name just the part,
 * and the caller adds the file.
 */
#include "domain/xlsx/template_package.h"

#include <fstream>
#include <set>
#include <system_error>

#include "domain/xlsx/package_xml.h"
#include "util/path_text.h"
#include "util/validation.h"

namespace plumaris::xlsx {

namespace fs = std::filesystem;

namespace {

// Whole megabytes, rounded down; the limits passed in are exact multiples, so 16 * 1024 * 1024
// gives "16 MB".
std::string megabytes(std::uint64_t bytes) {
    return std::to_string(bytes / (std::uint64_t{1024} * 1024)) + " MB";
}

[[noreturn]] void too_large(const fs::path& path, const std::string& what) {
    throw TemplateError("O ficheiro " + utf8_of(path.filename()) +
                        " é demasiado grande para um livro modelo (" + what + ").");
}

// A workbook is a ZIP package; the old binary format is told apart, as it is
// the likeliest file to be chosen by mistake.
void check_signature(const fs::path& path) {
    char head[4] = {};
    std::ifstream in(path, std::ios::binary);
    // Fails both when the file did not open and when it has fewer than four bytes; is_open tells
    // the two apart for the message.
    if (!in.read(head, sizeof head)) {
        refuse_template(
            path, in.is_open() ? "o ficheiro está vazio ou incompleto" : "não foi possível lê-lo");
    }
    const std::string signature(head, sizeof head);
    if (signature == std::string("\xD0\xCF\x11\xE0", 4)) {
        refuse_template(path, "está no formato antigo .xls, que tem de ser guardado como .xlsx");
    }
    // The second signature is that of a ZIP without entries: it passes here and is left to the
    // later checks on the parts.
    if (signature != std::string("PK\x03\x04", 4) && signature != std::string("PK\x05\x06", 4)) {
        refuse_template(path, "o conteúdo não é um pacote ZIP, como o de um livro .xlsx");
    }
}

}  // namespace

TemplatePackage::TemplatePackage(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t file_size = fs::file_size(path, ec);
    if (ec) {
        refuse_template(path, "não foi possível lê-lo");
    }
    if (file_size > MAX_FILE_BYTES) {
        too_large(path, "mais de " + megabytes(MAX_FILE_BYTES));
    }
    check_signature(path);
    std::vector<archive::EntryInfo> listed;
    try {
        reader_ = std::make_unique<archive::Reader>(path);
        listed = reader_->entries();
    } catch (const archive::ZipError&) {
        refuse_template(path, "o pacote ZIP está danificado");
    }
    std::set<std::string> folded;
    std::uint64_t content = 0;
    for (const auto& entry : listed) {
        // Lower case serves just to spot duplicates, such as "xl/Workbook.xml" beside
        // "xl/workbook.xml". The sizes are stored under the original spelling, which is what has()
        // must be given.
        if (!folded.insert(validation::ascii_lower(entry.name)).second) {
            refuse_template(path, "tem duas partes com o nome " + entry.name);
        }
        content += entry.size;
        if (content > MAX_CONTENT_BYTES) {
            too_large(path, "mais de " + megabytes(MAX_CONTENT_BYTES) + " descomprimido");
        }
        sizes_.emplace(entry.name, entry.size);
    }
}

TemplatePackage::~TemplatePackage() = default;

bool TemplatePackage::has(const std::string& part) const {
    return sizes_.count(part) != 0;
}

std::string TemplatePackage::read(const std::string& part) const {
    auto found = sizes_.find(part);
    // Refuses by the claimed size first, which allows an exact message without unpacking anything.
    // The claim is not relied on: read_limited gets the same bound for the data itself.
    if (found != sizes_.end() && found->second > MAX_PART_BYTES) {
        throw TemplateFault("a parte " + part + " é demasiado grande (mais de " +
                            megabytes(MAX_PART_BYTES) + ")");
    }
    try {
        return reader_->read_limited(part, MAX_PART_BYTES);
    } catch (const archive::ZipError&) {
        // Either the data ran past the bound its entry claimed to keep, or it is damaged.
        throw TemplateFault("a parte " + part + " está danificada");
    }
}

}  // namespace plumaris::xlsx
