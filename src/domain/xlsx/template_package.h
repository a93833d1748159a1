#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "domain/files/zip_archive.h"

namespace plumaris::xlsx {

// The ZIP package of a spreadsheet template, opened only after the checks that
// keep a broken or hostile file from being read whole: a real template is a few
// hundred kilobytes, so the bounds below are far beyond any, and far below what
// would stall the program. Names are compared as package part names are, without
// regard to case, so two entries that readers could take for one are refused.
class TemplatePackage {
  public:
    static constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t{16} * 1024 * 1024;
    static constexpr std::uint64_t MAX_CONTENT_BYTES =
        std::uint64_t{64} * 1024 * 1024;  // all entries
    static constexpr std::uint64_t MAX_PART_BYTES =
        std::uint64_t{16} * 1024 * 1024;  // one part read

    // Raises TemplateError, whose sentence names the file and the reason.
    explicit TemplatePackage(const std::filesystem::path& path);
    ~TemplatePackage();
    TemplatePackage(const TemplatePackage&) = delete;
    TemplatePackage& operator=(const TemplatePackage&) = delete;

    bool has(const std::string& part) const;
    // Every entry name with its uncompressed size as the package claims it.
    const std::map<std::string, std::uint64_t>& entries() const { return sizes_; }
    // Raises TemplateFault when the part is larger than MAX_PART_BYTES (whatever
    // its entry claims) or cannot be read.
    std::string read(const std::string& part) const;

  private:
    std::unique_ptr<archive::Reader> reader_;
    std::map<std::string, std::uint64_t> sizes_;
};

}  // namespace plumaris::xlsx
