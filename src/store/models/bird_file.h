#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plumaris {

// A photo or a document kept for a bird: the file lies in the photos or the
// documents folder under `file_name`, a name the program chose; the name the
// breeder's file had is kept to be shown.
struct BirdFile {
    std::optional<std::int64_t> id;
    std::int64_t bird_id = 0;
    std::string kind;  // "photo" or "document"
    std::string file_name;
    std::string original_name;
    std::string document_type;  // a document's: certificado, fatura, declaração, exame, outro
    std::string document_date;  // ISO, or empty
    std::string note;
    std::string created_at;
};

}  // namespace plumaris
