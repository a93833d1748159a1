#include "util/text_fold.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "store/database.h"
#include "support/test_support.h"
#include "util/utf8.h"

namespace plumaris {
namespace {

TEST(TextFold, IgnoresCaseAndAccents) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {
        {"Leão", "leao"},
        {"LEÃO", "leao"},
        {"leao", "leao"},
        {"Ágata ópalo", "agata opalo"},
        {"TESTE RAÇÃO", "teste racao"},
        {"Pérola × Canela", "perola × canela"},
        {"Straße", "strasse"},
        {"ĞİŞ", "gis"},
        // The accent typed as a mark after its letter.
        {"Pe\u0301rola", "perola"},
        {"A\u0301\u0327", "a"},
        // Letters whose form holds no separable mark keep it.
        {"Ø Łódź", "ø łodz"},
        // Beyond the Latin letters: Greek and Cyrillic capitals, the Kelvin sign.
        {"ΣΟΦΊΑ", "σοφια"},
        {"ЁЛКА", "елка"},
        {"\u212A", "k"},
        {"FOP 4R27 2", "fop 4r27 2"},
        {"50%_x", "50%_x"},
        {"", ""},
        // Bytes that are no UTF-8 read as the replacement character.
        {"a\xC3", "a\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text_fold::fold(c.text), c.folded) << c.text;
    }
}

// The Latin letters are folded from a table: each must fold as ICU folds it
// within any text, which a text led by a character beyond the table makes ICU do.
TEST(TextFold, TheLatinTableFoldsAsIcuDoes) {
    const std::string beyond = "\u212A";  // folds to "k"
    for (char32_t c = 0x80; c <= 0x24F; ++c) {
        const std::string letter = utf8::encode(c);
        EXPECT_EQ("k" + text_fold::fold(letter), text_fold::fold(beyond + letter))
            << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(text_fold::fold("x" + letter + "y"), "x" + text_fold::fold(letter) + "y");
    }
}

class SearchFunctionsTest : public testing::ProgramDirTest {
  protected:
    SearchFunctionsTest() : db_(paths_.DB_PATH), conn_(db_.connect()) {}

    std::optional<std::string> value(const std::string& sql,
                                     const std::vector<std::optional<std::string>>& values) {
        SQLite::Statement query(*conn_, sql);
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i]) {
                query.bind(static_cast<int>(i + 1), *values[i]);
            } else {
                query.bind(static_cast<int>(i + 1));
            }
        }
        query.executeStep();
        if (query.getColumn(0).isNull()) {
            return std::nullopt;
        }
        return query.getColumn(0).getString();
    }

    DatabaseManager db_;
    std::unique_ptr<SQLite::Database> conn_;
};

TEST_F(SearchFunctionsTest, EveryConnectionMatchesWithoutCaseOrAccentsAndKeepsTheWildcards) {
    struct Case {
        const char* pattern;
        std::vector<std::optional<std::string>> texts;
        const char* matched;
    };
    const Case cases[] = {
        {"%leao%", {"O Leão"}, "1"},
        {"%LEÃO%", {"leão"}, "1"},
        {"%agata%", {"Ágata ópalo"}, "1"},
        {"%ágata%", {"AGATA"}, "1"},
        {"%Ag_ta%", {"ágata"}, "1"},
        {"%50%%", {"Anexo 50%"}, "1"},
        {"Ag%", {"ágata"}, "1"},
        {"%gata", {"Ágata ópalo"}, "0"},
        {"%lut%", {std::nullopt, "", "Lutino"}, "1"},
        {"%lut%", {std::nullopt, "Canela"}, "0"},
        {"%", {std::nullopt}, "1"},
        {"%x%", {std::nullopt}, "0"},
    };
    for (const auto& c : cases) {
        std::string sql = "SELECT search_like(?1";
        std::vector<std::optional<std::string>> values{std::string(c.pattern)};
        for (const auto& text : c.texts) {
            values.push_back(text);
            sql += ", ?" + std::to_string(values.size());
        }
        EXPECT_EQ(value(sql + ")", values), c.matched) << c.pattern;
    }
    EXPECT_EQ(value("SELECT search_fold(?1)", {"TESTE RAÇÃO"}), "teste racao");
    EXPECT_EQ(value("SELECT search_fold(?1)", {"fop 1"}), "fop 1");
    EXPECT_EQ(value("SELECT search_fold(?1)", {std::nullopt}), std::nullopt);
    // One statement, many rows: the pattern is folded once and holds for each.
    SQLite::Statement rows(*conn_,
                           "SELECT COUNT(*) FROM (SELECT 'Leão' AS t UNION ALL SELECT 'LEAO' "
                           "UNION ALL SELECT 'Lia') WHERE search_like(?1, t)");
    rows.bind(1, "%leÃo%");
    rows.executeStep();
    EXPECT_EQ(rows.getColumn(0).getInt(), 2);
}

}  // namespace
}  // namespace plumaris
