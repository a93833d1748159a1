/*
 * Checks the service that turns database records into printable documents and saves finished bytes
 * to a file. One test follows pairs from the pair service to the order of their cards, read from
 * the texts of the laid-out pages, so no PDF is drawn. Another tries the comparison of cage names
 * by itself, and the last covers how save replaces a file and which targets are refused.
 */
#include "domain/paper/paper_service.h"

#include <gtest/gtest.h>

#include <fstream>

#include "domain/birds/bird_service.h"
#include "domain/files/file_error.h"
#include "domain/pairs/pair_service.h"
#include "store/database.h"
#include "support/message_of.h"
#include "support/records.h"
#include "support/test_support.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PaperServiceTest : public ContextTest {
  protected:
    PaperServiceTest() : species_(add_species("Caturras")) {}
    PaperService& paper() { return ctx().paper_service(); }
    std::int64_t add_bird(const std::string& name, const std::string& sex,
                          const std::string& ring) {
        return *ctx().bird_service().create_bird(bird_data(name, sex, ring)).id;
    }
    // Each pair gets two new birds whose names and rings come from the tag, so a tag is used once
    // per test.
    std::int64_t add_pair(const std::string& tag, const std::string& cage) {
        return *ctx()
                    .pair_service()
                    .create_pair(pair_input(add_bird("M" + tag, "M", "RM-" + tag),
                                            add_bird("F" + tag, "F", "RF-" + tag), "2025-01-01",
                                            cage))
                    .id;
    }
    // Follows pages and texts in the order they were laid out, so the result shows the order of
    // the cards. The prefix "Gaiola " is 7 bytes long; a pair with no cage comes out as "—".
    static std::vector<std::string> cages(const paper::Document& document) {
        std::vector<std::string> found;
        for (const auto& page : document.pages) {
            for (const auto& text : page.texts) {
                if (text.text.starts_with("Gaiola ")) {
                    found.push_back(text.text.substr(7));
                }
            }
        }
        return found;
    }

    std::int64_t species_;
};

TEST_F(PaperServiceTest, CageCardsOfTheActivePairsInTheOrderOfTheirCages) {
    EXPECT_EQ(message_of([&] { paper().cage_cards(); }), "Não há casais ativos nesta espécie.");
    // The pairs are added out of order, and the one in G1, which would come first, is ended before
    // the cards are made. The result g2, G2b, G10 ignores case and reads digits as numbers; the
    // pair without a cage goes last.
    add_pair("a", "G10");
    add_pair("b", "");
    add_pair("c", "g2");
    const auto ended = add_pair("d", "G1");
    add_pair("e", "G2b");
    ctx().pair_service().terminate_pair(ended, "2025-05-01");
    const paper::Document document = paper().cage_cards();
    EXPECT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(cages(document), (std::vector<std::string>{"g2", "G2b", "G10", "—"}));
    EXPECT_EQ(message_of<NotFoundError>([&] { paper().pedigree_certificate(777); }),
              "Ave não encontrada.");
    ctx().set_current_collection(std::nullopt);
    EXPECT_EQ(message_of([&] { paper().cage_cards(); }), "Nenhuma espécie ativa selecionada.");
}

TEST(CageOrder, DigitsCompareAsNumbers) {
    EXPECT_TRUE(cage_before("G2", "G10"));
    EXPECT_FALSE(cage_before("G10", "G2"));
    EXPECT_TRUE(cage_before("2", "10"));
    EXPECT_TRUE(cage_before("A9", "b1"));
    EXPECT_TRUE(cage_before("G02", "G3"));
    EXPECT_TRUE(cage_before("G2", "G2a"));
    // Names that differ only in case are equal: neither comes before the other, as a sort requires
    // of its comparison.
    EXPECT_FALSE(cage_before("g2", "G2"));
    EXPECT_FALSE(cage_before("G2", "g2"));
}

// The file is replaced only by a whole one; nothing else is left beside it.
TEST_F(PaperServiceTest, SavingWritesTheWholeFileOrNothing) {
    const fs::path folder = dir_.path() / "papel" / "novo";
    const fs::path target = folder / "cartoes.pdf";
    EXPECT_EQ(paper().save(target, "%PDF-1.4 primeiro"), target);
    EXPECT_EQ(bytes_of(target), "%PDF-1.4 primeiro");
    // The length is given because the text holds a zero byte, at which a string made from the bare
    // literal would end. These 12 bytes are also fewer than the 17 before, so a leftover tail
    // would show.
    paper().save(target, std::string("%PDF\0segundo", 12));
    EXPECT_EQ(bytes_of(target), std::string("%PDF\0segundo", 12));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // A folder in the way of the file: refused in Portuguese, no temporary left.
    const fs::path taken = folder / "pasta.pdf";
    fs::create_directories(taken);
    try {
        paper().save(taken, "x");
        ADD_FAILURE() << "saved over a folder";
    } catch (const FileError& e) {
        // Searching backwards from position 0 can match only at the start of the message; what
        // follows the colon is left open.
        EXPECT_EQ(std::string(e.what()).rfind("Não foi possível gravar o ficheiro pasta.pdf: ", 0),
                  0u)
            << e.what();
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);

    const auto size = fs::file_size(paths_.DB_PATH);
    EXPECT_EQ(message_of([&] { paper().save(paths_.DB_PATH, "x"); }),
              "O ficheiro app.db é a base de dados do programa e não pode ser substituído por "
              "uma exportação.");
    // check_target is called by itself here: it refuses on the path alone, with no content to
    // write.
    EXPECT_EQ(message_of([&] { paper().check_target(paths_.BACKUP_DIR / "a.pdf"); }),
              "O ficheiro a.pdf ficaria na pasta das cópias de segurança, que não pode receber "
              "exportações.");
    EXPECT_EQ(fs::file_size(paths_.DB_PATH), size);
}

}  // namespace
}  // namespace plumaris::testing
