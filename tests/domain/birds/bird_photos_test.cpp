/*
 * Checks the life of a chosen photo: the name its copy gets, the folder it goes to, what happens
 * when copying fails, and how it is previewed and scaled. Naming, preview and scaling are tried as
 * plain functions with the facts passed in, while the copying tests work on actual folders. Those
 * depend on the program's paths, which are shared state, so a test that changes them has to put
 * them back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "domain/birds/bird_photos.h"
#include "support/test_support.h"
#include "util/paths.h"
#include "util/platform.h"

namespace plumaris::birds {
namespace {

namespace fs = std::filesystem;

TEST(BirdPhotos, TheCopyNameKeepsTheExtensionAndCountsPastTakenNames) {
    struct Case {
        const char* source;
        std::set<std::string> taken;
        const char* name;
    };
    // The number goes before the extension and counts up from 1 until a name is free: with
    // "ave.png", "ave_1.png" and "ave_2.png" taken, the copy is "ave_3.png". A source without an
    // extension gets ".jpg" before the taken names are looked at.
    const Case cases[] = {
        {"/x/ave.png", {}, "ave.png"},
        {"/x/ave.png", {"ave.png"}, "ave_1.png"},
        {"/x/ave.png", {"ave.png", "ave_1.png", "ave_2.png"}, "ave_3.png"},
        {"/x/Foto.JPG", {}, "Foto.JPG"},
        {"/x/semextensao", {}, "semextensao.jpg"},
        {"/x/semextensao", {"semextensao.jpg"}, "semextensao_1.jpg"},
        {"/x/arquivo.tar.gz", {}, "arquivo.tar.gz"},
        {"/x/pássaro azul.webp", {}, "pássaro azul.webp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(photo_copy_name(c.source,
                                  [&](const std::string& name) { return c.taken.contains(name); }),
                  c.name)
            << c.source;
    }
}

class PhotoCopyTest : public testing::ProgramDirTest {
  protected:
    // The content is no picture on purpose: copying must not depend on being able to read the
    // image.
    fs::path source(const std::string& name) {
        const fs::path path = dir_.path() / "origem" / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << "not really a picture";
        return path;
    }
};

TEST_F(PhotoCopyTest, CopiesGoToDataPhotosOfTheProgramDirectoryWithTheirTimes) {
    const fs::path folder = photo_folder();
    EXPECT_EQ(folder, paths_.PROGRAM_DIR / "data" / "photos");
    fs::remove_all(folder);  // made when missing

    const fs::path original = source("ave.png");
    // Moves the source two days back, so a copy stamped with the current time could not pass for
    // one that kept its time.
    fs::last_write_time(original, fs::last_write_time(original) - std::chrono::hours(48));
    const fs::path first = copy_photo(original, folder);
    // The same source copied twice must give a second file, not overwrite the first.
    const fs::path second = copy_photo(original, folder);
    EXPECT_EQ(first, folder / "ave.png");
    EXPECT_EQ(second, folder / "ave_1.png");
    EXPECT_EQ(platform::modification_time(first), platform::modification_time(original));
    EXPECT_EQ(copy_photo(source("sem"), folder), folder / "sem.jpg");
}

// Installed, the program's own folder is not the user's to write: the copies go
// to the user's data folder.
TEST_F(PhotoCopyTest, AnInstalledProgramCopiesIntoTheUsersDataFolder) {
    AppPaths installed = paths_;
    installed.packaged = true;
    installed.PROGRAM_DIR = dir_.path() / "usr" / "share" / "plumaris";
    installed.PHOTO_DIR = dir_.path() / "ana" / ".local" / "share" / "Plumaris" / "data" / "photos";
    set_app_paths(installed);
    EXPECT_EQ(photo_folder(), installed.PHOTO_DIR);
    // The paths are set for the whole program, so the fixture's own are put back. The check above
    // does not stop the test when it fails, so this line is still reached.
    set_app_paths(paths_);
}

TEST_F(PhotoCopyTest, AFailedCopyGivesTheChosenFileItself) {
    const fs::path original = source("ave.png");
    // A regular file stands where a parent folder is needed, so "photos" cannot be created under
    // it. The failure shows only in the result, which is the source path itself.
    const fs::path blocked = dir_.path() / "ficheiro";
    std::ofstream(blocked) << "a file where the folder should be";
    EXPECT_EQ(copy_photo(original, blocked / "photos"), original);
    const fs::path missing = dir_.path() / "nao_existe.png";
    EXPECT_EQ(copy_photo(missing, photo_folder()), missing);
}

TEST(BirdPhotos, ThePreviewDependsOnThePathTheFileAndItsFormat) {
    // Extensions in lower case and without the dot; "a.PNG" still counts as readable. The checks
    // run in order: a blank path gives none, an absent file gives missing whatever its format, and
    // only then does the extension choose between image and notice.
    const std::set<std::string> readable{"png", "gif", "jpg", "jpeg", "bmp"};
    EXPECT_EQ(photo_preview_kind("   ", false, readable), PhotoPreview::none);
    EXPECT_EQ(photo_preview_kind("/f/a.png", false, readable), PhotoPreview::missing);
    EXPECT_EQ(photo_preview_kind("/f/a.PNG", true, readable), PhotoPreview::image);
    EXPECT_EQ(photo_preview_kind("/f/a.jpeg", true, readable), PhotoPreview::image);
    EXPECT_EQ(photo_preview_kind("/f/a.webp", true, readable), PhotoPreview::notice);
    EXPECT_EQ(photo_preview_kind("/f/a.heic", true, readable), PhotoPreview::notice);
    EXPECT_EQ(photo_preview_kind("/f/semextensao", true, readable), PhotoPreview::notice);
}

TEST(BirdPhotos, PicturesShrinkToFitKeepingTheirAspect) {
    const PixelSize box{360, 240};
    // The smaller of the two ratios rules: 360/1000 is 0.36 and 240/500 is 0.48, so 0.36 gives 360
    // by 180.
    EXPECT_EQ(fit_within({1000, 500}, box), (PixelSize{360, 180}));
    EXPECT_EQ(fit_within({500, 1000}, box), (PixelSize{120, 240}));
    EXPECT_EQ(fit_within({360, 240}, box), (PixelSize{360, 240}));
    // Smaller pictures are left as they are, never enlarged.
    EXPECT_EQ(fit_within({100, 50}, box), (PixelSize{100, 50}));
    // Scaled by 0.036, the height would fall below one pixel; it is held at 1.
    EXPECT_EQ(fit_within({10000, 1}, box), (PixelSize{360, 1}));
}

}  // namespace
}  // namespace plumaris::birds
