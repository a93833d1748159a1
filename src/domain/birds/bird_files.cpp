/*
 * Decides which source files may be kept for a bird and what their copies are called. check_source
 * and copy_name both read the type through extension_of, so they agree on it whatever the letter
 * case of the source name.
 */
#include "domain/birds/bird_files.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>

#include "domain/birds/bird_photos.h"
#include "util/errors.h"
#include "util/path_text.h"
#include "util/platform.h"

namespace plumaris::bird_files {

namespace fs = std::filesystem;

namespace {

const std::set<std::string>& picture_extensions() {
    static const std::set<std::string> extensions = {"jpg", "jpeg", "png", "gif", "bmp", "webp"};
    return extensions;
}

bool is_photo(const std::string& kind) {
    return kind == PHOTO;
}

}  // namespace

fs::path document_folder() {
    return birds::photo_folder().parent_path() / "documents";
}

// Takes the part after the last dot: "Scan.PDF" gives "pdf" and a name without a dot gives "".
// Only A to Z are lowered, byte by byte, which leaves multi-byte UTF-8 characters intact.
std::string extension_of(const fs::path& source) {
    std::string extension = utf8_of(source.extension());
    if (!extension.empty()) {
        extension.erase(0, 1);
    }
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension;
}

std::string megabytes(std::uintmax_t bytes) {
    char text[32];
    // Divides by 1048576, so 13107200 bytes read "12,5 MB"; the point becomes the comma used in
    // Portuguese.
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '.', ',');
    return shown;
}

void check_source(const fs::path& source, const std::string& kind) {
    std::error_code error;
    // With an error code this returns false instead of throwing, so a missing file, a folder and a
    // path that cannot be queried all end in the same message.
    if (!fs::is_regular_file(source, error)) {
        throw ValidationError("O ficheiro " + utf8_of(source.filename()) + " não foi encontrado.");
    }
    const std::string extension = extension_of(source);
    // The type is judged by the extension alone. Pictures pass for both kinds, while a PDF passes
    // for a document but not for a photo.
    const bool picture = picture_extensions().count(extension) != 0;
    if (is_photo(kind) && !picture) {
        throw ValidationError("Só se guardam fotos JPG, PNG, GIF, BMP ou WebP.");
    }
    if (!is_photo(kind) && !picture && extension != "pdf") {
        throw ValidationError(
            "Só se guardam documentos PDF ou imagens (JPG, PNG, GIF, BMP, WebP).");
    }
    const std::uintmax_t size = fs::file_size(source, error);
    if (error) {
        throw ValidationError("Não foi possível ler o ficheiro " + utf8_of(source.filename()) +
                              ".");
    }
    // The bound itself is allowed: a photo of exactly 20971520 bytes passes and one byte more is
    // refused.
    const std::uintmax_t bound = is_photo(kind) ? MAX_PHOTO_BYTES : MAX_DOCUMENT_BYTES;
    if (size > bound) {
        throw ValidationError(std::string(is_photo(kind) ? "A foto" : "O documento") + " tem " +
                              megabytes(size) + ": o limite é de " + megabytes(bound) + ".");
    }
}

// Expects a source that check_source has accepted, since the extension is not checked again here.
// A "Leo.JPEG" added as a photo of bird 12 becomes "foto_12_", eight characters of a random UUID,
// then ".jpg".
std::string copy_name(const std::string& kind, std::int64_t bird_id, const fs::path& source) {
    std::string extension = extension_of(source);
    if (extension == "jpeg") {
        extension = "jpg";
    }
    return std::string(is_photo(kind) ? "foto_" : "documento_") + std::to_string(bird_id) + "_" +
           platform::random_uuid().substr(0, 8) + "." + extension;
}

}  // namespace plumaris::bird_files
