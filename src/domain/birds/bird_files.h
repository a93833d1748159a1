#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The rules of a bird's photos and documents: what may be kept, how large, and
// the names the program gives the copies (never the breeder's own path, which
// may lie on a stick that is gone tomorrow, or hold characters another system
// refuses).
namespace plumaris::bird_files {

inline constexpr const char* PHOTO = "photo";
inline constexpr const char* DOCUMENT = "document";

inline constexpr std::array<std::string_view, 5> DOCUMENT_TYPES = {"certificado", "fatura",
                                                                   "declaração", "exame", "outro"};

// A phone's photo is a few megabytes and a scanned certificate less: far above
// both, and a backup archive stays a size a breeder can keep.
inline constexpr std::uintmax_t MAX_PHOTO_BYTES = std::uintmax_t{20} << 20;
inline constexpr std::uintmax_t MAX_DOCUMENT_BYTES = std::uintmax_t{30} << 20;

// The documents folder, beside the photos folder in the data folder (and in
// every backup archive).
std::filesystem::path document_folder();

// The source's lower-case extension without the dot ("jpg"), or "".
std::string extension_of(const std::filesystem::path& source);

// Raises ValidationError when the file cannot be kept as that kind: missing or
// not a file, a kind of file that is not a picture (a photo) or a PDF or a
// picture (a document), or larger than its bound, with the size in the message.
void check_source(const std::filesystem::path& source, const std::string& kind);

// The name of the copy: "foto_<bird>_<random>.<ext>" or "documento_…", lower-case
// ASCII whatever the source was called.
std::string copy_name(const std::string& kind, std::int64_t bird_id,
                      const std::filesystem::path& source);

// "12,5 MB".
std::string megabytes(std::uintmax_t bytes);

}  // namespace plumaris::bird_files
