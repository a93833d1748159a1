#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>

#include "support/test_support.h"
#include "util/path_text.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;

// Each name as the core holds it (UTF-8 in a std::string) and as a char8_t
// literal, which every platform's path reads as Unicode: the two must give the
// same path, whatever the native narrow form of the platform is.
struct Name {
    std::string_view utf8;
    std::u8string_view unicode;
    std::string_view file_name;
};

constexpr Name NAMES[] = {
    {"Aviário Ção/β ✓.csv", u8"Aviário Ção/β ✓.csv", "β ✓.csv"},
    {"Criação/ração.xlsx", u8"Criação/ração.xlsx", "ração.xlsx"},
    {"ÁÉÍÓÚ ãõ ç ñ ü.pdf", u8"ÁÉÍÓÚ ãõ ç ñ ü.pdf", "ÁÉÍÓÚ ãõ ç ñ ü.pdf"},
    {"Ελληνικά/日本語/😀.zip", u8"Ελληνικά/日本語/😀.zip", "😀.zip"},
    {"plain/ascii.txt", u8"plain/ascii.txt", "ascii.txt"},
};

TEST(PathText, NonAsciiNamesRoundTripThroughPathsAndText) {
    for (const Name& name : NAMES) {
        SCOPED_TRACE(name.utf8);
        const fs::path path = path_of_utf8(name.utf8);
        EXPECT_EQ(path, fs::path(name.unicode));
        EXPECT_EQ(utf8_of(path), name.utf8);
        EXPECT_EQ(utf8_of(fs::path(name.unicode)), name.utf8);
        EXPECT_EQ(utf8_of(path.filename()), name.file_name);
        EXPECT_EQ(utf8_of(path.parent_path() / path_of_utf8(name.file_name)), name.utf8);
    }
    EXPECT_EQ(utf8_of(fs::path()), "");
    EXPECT_TRUE(path_of_utf8("").empty());
}

TEST(PathText, AFileNamedFromTextIsListedUnderTheSameText) {
    testing::TempDir dir;
    for (const Name& name : NAMES) {
        SCOPED_TRACE(name.utf8);
        const fs::path file = dir.path() / path_of_utf8(name.utf8);
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
        bool listed = false;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            listed = listed || utf8_of(entry.path().filename()) == name.file_name;
        }
        EXPECT_TRUE(listed);
    }
}

}  // namespace
}  // namespace plumaris
