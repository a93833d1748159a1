/*
 * Checks how typed species names are folded, matched against a list and read from a file. Folding
 * lets both the matching and the removal of repeats ignore case. The file tests write raw bytes
 * into the two places the loader looks, and show it falling back to the second when the first
 * cannot be used. The last test loads the list from the source tree.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "domain/birds/suggestion_list.h"
#include "support/test_support.h"

namespace plumaris::birds {
namespace {

namespace fs = std::filesystem;

TEST(SpeciesSuggestions, CaseFoldingIsFullUnicodeFolding) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {
        {"Serinus CANARIA", "serinus canaria"},
        {"Straße", "strasse"},           // one letter becomes two
        {"ÁGAPORNIS Ñ", "ágapornis ñ"},  // accented capitals
        {"ΣΊΣΥΦΟΣ", "σίσυφοσ"},          // final sigma folds like any sigma
        {"İstanbul", "i̇stanbul"},        // dotted capital I keeps its dot
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fold_case(c.text), c.folded) << c.text;
    }
    // The no-break space U+00A0 is trimmed along with ordinary white space.
    EXPECT_EQ(normalize_suggestion("\u00a0 Serinus\t"), "serinus");
    // Bytes that are not UTF-8 are kept rather than lost.
    EXPECT_EQ(fold_case("A\xff"), "A\xff");
}

TEST(SpeciesSuggestions, MatchesComeEqualThenStartingThenContainingEachInListOrder) {
    // "ser" and "SER" both stay: the list drops the empty entry, not names that differ in case.
    const SuggestionList list({"Passer domesticus", "Serinus serinus", "ser", "Serinus canaria", "",
                               "Lonchura oryzivora", "SER", "Chloris chloris"});
    EXPECT_EQ(list.values().size(), 7u);  // the empty one is dropped

    // Passer domesticus comes last though it is first in the list, since "ser" is inside the name
    // and not at its start.
    EXPECT_EQ(list.matches("ser"),
              (std::vector<std::string>{"ser", "SER", "Serinus serinus", "Serinus canaria",
                                        "Passer domesticus"}));
    EXPECT_EQ(list.matches("  SERINUS "),
              (std::vector<std::string>{"Serinus serinus", "Serinus canaria"}));
    EXPECT_EQ(list.matches("oryz"), (std::vector<std::string>{"Lonchura oryzivora"}));
    EXPECT_TRUE(list.matches("strix").empty());
    // Nothing typed: the list's first ones.
    EXPECT_EQ(list.matches("  ", 2),
              (std::vector<std::string>{"Passer domesticus", "Serinus serinus"}));
}

TEST(SpeciesSuggestions, NoMoreThanEightAreOffered) {
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        names.push_back("Serinus " + std::to_string(i));
    }
    const SuggestionList list(names);
    const auto found = list.matches("serinus");
    // Stops here on a wrong count, as front() and back() need a non-empty result. Of 20 names that
    // match equally well, the first eight of the list are kept.
    ASSERT_EQ(found.size(), MAX_SUGGESTIONS);
    EXPECT_EQ(found.front(), "Serinus 0");
    EXPECT_EQ(found.back(), "Serinus 7");
}

TEST(SpeciesSuggestions, ListLinesAreTrimmedAndEachNameKeptOnceInFileOrder) {
    // Repeats are found on folded text, so STRASSE repeats Straße, and the first spelling stays.
    // The last name counts without a line end.
    EXPECT_EQ(suggestion_lines("  Serinus canaria \r\n\nserinus CANARIA\nStraße\nSTRASSE\n"
                               "Agapornis roseicollis"),
              (std::vector<std::string>{"Serinus canaria", "Straße", "Agapornis roseicollis"}));
}

class SpeciesFileTest : public testing::ProgramDirTest {
  protected:
    fs::path write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
        // statement, so the file is written out before it is loaded.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path templates() const { return paths_.ASSETS_DIR / "templates" / SPECIES_LIST_FILE; }
    fs::path beside() const { return paths_.PROGRAM_DIR / SPECIES_LIST_FILE; }
};

TEST_F(SpeciesFileTest, TheTemplatesFolderComesFirstAndAFileThatIsNotUtf8IsPassedOver) {
    EXPECT_TRUE(load_species_suggestions().empty());

    write(beside(), "Serinus canaria\n");
    EXPECT_EQ(load_species_suggestions(), (std::vector<std::string>{"Serinus canaria"}));

    // The leading byte order mark must not become part of the first name.
    write(templates(), "\xEF\xBB\xBFPyrrhula pyrrhula\nCarduelis carduelis\n");
    EXPECT_EQ(load_species_suggestions(),
              (std::vector<std::string>{"Pyrrhula pyrrhula", "Carduelis carduelis"}));

    write(templates(), "Pyrrhula \xe9 pyrrhula\n");  // Latin-1, not UTF-8
    // The file beside the program, written earlier, is still there and is used instead.
    EXPECT_EQ(load_species_suggestions(), (std::vector<std::string>{"Serinus canaria"}));
}

TEST(SpeciesSuggestions, TheShippedListReadsAndHoldsNoRepeats) {
    const auto names = load_suggestions(
        {fs::path(PLUMARIS_SOURCE_DIR) / "assets" / "templates" / SPECIES_LIST_FILE});
    ASSERT_GT(names.size(), 100u);
    EXPECT_EQ(SuggestionList(names).matches("serinus canaria").front(), "Serinus canaria");
}

}  // namespace
}  // namespace plumaris::birds
