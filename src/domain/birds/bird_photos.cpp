/*
 * Copies a chosen picture into the photo folder under a free name, and decides how a recorded
 * photo is shown and at what size. copy_photo tests the names from photo_copy_name against the
 * folder before it copies. The two preview functions read no files: the caller tells them whether
 * the file exists and how large the picture is.
 */
#include "domain/birds/bird_photos.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "util/logging.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/validation.h"

namespace plumaris::birds {

namespace fs = std::filesystem;

namespace {

// The name without its last extension and that extension with its dot.
std::pair<std::string, std::string> split_name(const fs::path& source) {
    const std::string name = utf8_of(source.filename());
    const std::string extension = utf8_of(source.extension());
    if (extension.empty() || extension == ".") {
        return {name, ".jpg"};
    }
    // Both strings are UTF-8, so the subtraction counts bytes on both sides and accented names
    // split correctly: "a.tar.gz" gives "a.tar" and ".gz".
    return {name.substr(0, name.size() - extension.size()), extension};
}

}  // namespace

fs::path photo_folder() {
    return app_paths().PHOTO_DIR;
}

std::string photo_copy_name(const fs::path& source,
                            const std::function<bool(const std::string&)>& taken) {
    const auto [base, extension] = split_name(source);
    std::string candidate = base + extension;
    // With "kiwi.png" and "kiwi_1.png" taken, the result is "kiwi_2.png". The loop has no limit of
    // its own and ends when taken returns false.
    for (int counter = 1; taken(candidate); ++counter) {
        candidate = base + "_" + std::to_string(counter) + extension;
    }
    return candidate;
}

fs::path copy_photo(const fs::path& source, const fs::path& folder) {
    try {
        fs::create_directories(folder);
        // The name is checked and the copy made without overwriting, so a file
        // that appears between the two is never replaced.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = photo_copy_name(source, [&](const std::string& candidate) {
                return fs::exists(folder / path_of_utf8(candidate));
            });
            fs::path target = fs::absolute(folder / path_of_utf8(name));
            if (fs::copy_file(source, target, fs::copy_options::none)) {
                platform::copy_file_times(source, target);
                return target;
            }
        }
    } catch (const std::exception& e) {
        logging::get("bird_photos")
            ->warn("Foto não copiada, fica o caminho original ({}): {}", utf8_of(source), e.what());
    }
    return source;
}

PhotoPreview photo_preview_kind(const std::string& photo_path, bool file_exists,
                                const std::set<std::string>& previewable) {
    if (validation::trimmed(photo_path).empty()) {
        return PhotoPreview::none;
    }
    if (!file_exists) {
        return PhotoPreview::missing;
    }
    std::string extension = utf8_of(path_of_utf8(photo_path).extension());
    // The extension comes with its dot, so ".JPG" becomes "jpg". An empty one is kept as it is,
    // because substr(1) on empty text would throw.
    extension = validation::ascii_lower(extension.empty() ? extension : extension.substr(1));
    return previewable.contains(extension) ? PhotoPreview::image : PhotoPreview::notice;
}

PixelSize fit_within(PixelSize picture, PixelSize box) {
    if (picture.width <= box.width && picture.height <= box.height) {
        return picture;
    }
    // The tighter side sets the scale: 4000x3000 in a 400x400 box gives min(0.1, 0.133), so
    // 400x300. The floor of 1 keeps a very thin picture from rounding to a side of zero.
    const double scale = std::min(static_cast<double>(box.width) / picture.width,
                                  static_cast<double>(box.height) / picture.height);
    return {std::max(1, static_cast<int>(std::lround(picture.width * scale))),
            std::max(1, static_cast<int>(std::lround(picture.height * scale)))};
}

}  // namespace plumaris::birds
