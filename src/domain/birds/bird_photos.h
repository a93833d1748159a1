#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>

// A bird's photo: the copy the bird form keeps in the data folder, and
// how the bird's record can show it.
namespace plumaris::birds {

// photos/ in the data folder: data/photos under the program directory, or in the
// user's own data folder when installed, where the program's files are read-only.
std::filesystem::path photo_folder();

// The copy's file name: the source's name without its last extension, then that
// extension as it was (".jpg" when it has none); while the name is taken,
// "_1", "_2", … before the extension.
std::string photo_copy_name(const std::filesystem::path& source,
                            const std::function<bool(const std::string&)>& taken);

// Copies the photo into the folder (created when missing) with its modification
// time and permissions and returns the copy's full path; when anything fails,
// the source's own path, so the bird refers to the file where it lies.
std::filesystem::path copy_photo(const std::filesystem::path& source,
                                 const std::filesystem::path& folder);

// What the record shows in place of the photo.
enum class PhotoPreview {
    none,     // no photo recorded: "Sem foto"
    missing,  // "Ficheiro da foto não encontrado"
    notice,   // a format that cannot be previewed: the three-line notice
    image,    // the picture itself
};

// `previewable` holds lower-case extensions without the dot ("png", "jpg", …).
PhotoPreview photo_preview_kind(const std::string& photo_path, bool file_exists,
                                const std::set<std::string>& previewable);

// The size that fits within the box keeping the aspect; a smaller picture keeps its size.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};
PixelSize fit_within(PixelSize picture, PixelSize box);

}  // namespace plumaris::birds
