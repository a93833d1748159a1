/*
 * Checks three page layouts, the pedigree certificate, the cage cards and the movement book, on
 * the Document each returns, before anything is drawn. A Document holds pages of positioned texts,
 * frames and lines, so the tests search and count texts and compare rectangles. The input is built
 * by hand, with no database, and the date of issue is passed in as a string, so the results do not
 * depend on the day of the run. One shared check makes sure that nothing runs off the paper.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "domain/paper/cage_cards.h"
#include "domain/paper/movement_book_pages.h"
#include "domain/paper/pedigree_certificate.h"

namespace plumaris::paper {
namespace {

std::vector<std::string> texts_of(const Page& page) {
    std::vector<std::string> texts;
    for (const Text& text : page.texts) {
        texts.push_back(text.text);
    }
    return texts;
}

// Matches a whole text, not a part of one: a line joined with bullets has to be given in full, as
// in "Pai • Zeus".
bool has(const Page& page, const std::string& text) {
    const auto texts = texts_of(page);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::size_t count(const Page& page, const std::string& text) {
    const auto texts = texts_of(page);
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
}

// The margin of 1e-9 absorbs rounding where positions are added up, so a box that ends at the
// outer edge counts as inside.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 1e-9 && inner.y >= outer.y - 1e-9 &&
           inner.right() <= outer.right() + 1e-9 && inner.bottom() <= outer.bottom() + 1e-9;
}

// The comparisons are strict, so two boxes that only share an edge do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Every text, frame and line lies on the sheet.
void expect_on_the_sheet(const Document& document) {
    const Rect sheet{0, 0, document.width(), document.height()};
    for (const Page& page : document.pages) {
        for (const Text& text : page.texts) {
            EXPECT_TRUE(inside(text.box, sheet)) << text.text;
            // A field with no value has to be left out or replaced by a text such as "sem anilha",
            // not laid out as an empty one.
            EXPECT_FALSE(text.text.empty());
        }
        for (const Frame& frame : page.frames) {
            EXPECT_TRUE(inside(frame.box, sheet));
        }
        for (const Line& line : page.lines) {
            // A line may run in either direction; the smaller ends and absolute lengths turn it
            // into a rectangle with no negative side. A horizontal rule becomes one of height 0.
            EXPECT_TRUE(inside({std::min(line.x1, line.x2), std::min(line.y1, line.y2),
                                std::abs(line.x2 - line.x1), std::abs(line.y2 - line.y1)},
                               sheet));
        }
    }
}

Bird bird(const std::string& name, const std::string& sex, const std::string& ring,
          const std::string& mutation) {
    Bird b;
    b.id = 1;
    b.name = name;
    b.sex = sex;
    b.ring_number = ring;
    b.mutation_visual = mutation;
    return b;
}

BreederInfo breeder() {
    return {{"name", "Quinta das Aves"},     {"nif", "123456789"},    {"bi_cc", std::nullopt},
            {"cites_number", "PT-CITES-77"}, {"address", "Rua A, 1"}, {"postal_code", "4000-001"},
            {"locality", "Porto"},           {"phone", "912345678"}};
}

TEST(PaperLayout, PedigreeCertificateOnOnePage) {
    FourGenerations pedigree;
    Bird subject = bird("Kiwi", "M", "PT-24-001", "Lutino");
    subject.species = "Nymphicus hollandicus";
    subject.birth_date = "2024-03-05";
    // Slot 0 holds the bird itself and the other fourteen its ancestors; the slots not set here
    // are the unknown ones.
    pedigree.birds[0] = subject;
    pedigree.birds[1] = bird("Zeus", "M", "PT-20-010", "Cinzento");
    pedigree.birds[2] = bird("Hera", "F", "", "");
    pedigree.birds[3] = bird("Avô", "M", "PT-18-003", "Pérola");
    pedigree.birds[9] = bird("", "F", "PT-15-099", "Canela");  // the father's mother's mother
    // Set by hand, not worked out from the birds above: the layout has to format it, 0.0625 as
    // "6.25 %".
    pedigree.inbreeding.coefficient = 0.0625;
    pedigree.inbreeding.generations = 3;

    const Document document = layout_pedigree_certificate(pedigree, breeder(), "2025-06-10");
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(document.orientation, Orientation::portrait);
    const Page& page = document.pages[0];
    for (const char* text : {"Quinta das Aves",
                             "NIF 123456789 • Nº de registo nacional CITES PT-CITES-77",
                             "Certificado de pedigree",
                             "PT-24-001",
                             "Nymphicus hollandicus",
                             "Lutino",
                             "Macho",
                             "2024-03-05",
                             "Consanguinidade (COI)",
                             "6.25 %",
                             "Pai • Zeus",
                             "PT-20-010",
                             "Cinzento",
                             "Mãe • Hera",
                             "sem anilha",
                             "Avô paterno • Avô",
                             "PT-18-003",
                             "Bisavó",
                             "PT-15-099",
                             "Canela",
                             "Emitido em 2025-06-10 com o Plumaris"}) {
        EXPECT_TRUE(has(page, text)) << text;
    }
    // The breeder's address is no part of the certificate.
    EXPECT_FALSE(has(page, "Rua A, 1 • 4000-001 • Porto"));
    // Ten of the fourteen ancestors are not recorded.
    EXPECT_EQ(count(page, "Desconhecido"), 10u);
    // An unknown ancestor's box has a dashed frame, so this count has to equal that of
    // "Desconhecido": 14 - 4 recorded = 10.
    const auto dashed = std::count_if(page.frames.begin(), page.frames.end(),
                                      [](const Frame& f) { return f.dashed; });
    EXPECT_EQ(dashed, 10);
    EXPECT_EQ(count(page, "Avó materna"), 1u);  // unknown: the role alone

    // Fourteen ancestor boxes that do not overlap, and 6 × 4 lines between them.
    std::vector<Rect> boxes;
    for (const Frame& frame : page.frames) {
        // The ancestor boxes are told from the certificate's other frames by having no fill.
        if (frame.fill == nullptr) {
            boxes.push_back(frame.box);
        }
    }
    ASSERT_EQ(boxes.size(), 14u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(overlap(boxes[i], boxes[j])) << i << " " << j;
        }
    }
    // The 24 come from the 2 parents and 4 grandparents, whose own parents are on the sheet too,
    // at 4 lines each.
    EXPECT_EQ(page.lines.size(), 1u + 24u + 1u);  // the header rule, the tree, the signature
    expect_on_the_sheet(document);
}

TEST(PaperLayout, CertificateSaysWhenThePedigreeIsInconsistent) {
    FourGenerations pedigree;
    pedigree.birds[0] = bird("Kiwi", "F", "PT-1", "");
    // These two fields alone report the loop: no ancestor slot is filled, yet the message has to
    // appear and name the bird.
    pedigree.inbreeding.repeated_bird = 1;
    pedigree.inbreeding.repeated_label = "Kiwi ♀ [PT-1]";
    // The page is copied, because the document it belongs to is a temporary that ends with this
    // statement.
    const Page page = layout_pedigree_certificate(pedigree, {}, "2025-06-10").pages[0];
    EXPECT_TRUE(has(page, "Criador (dados por preencher na página Dados)"));
    EXPECT_TRUE(has(page, "Sem antepassados registados."));
    EXPECT_TRUE(has(page,
                    "Dados inconsistentes: Kiwi ♀ [PT-1] aparece entre os seus próprios "
                    "antepassados; a árvore foi lida só até essa ave."));
    EXPECT_EQ(count(page, "Desconhecido"), 14u);
}

TEST(PaperLayout, CageCardsFourToAPage) {
    std::vector<CageCardRow> pairs;
    // Nine pairs fill two pages of four and leave one card on a third; a single digit also keeps
    // the dates below valid.
    for (int i = 1; i <= 9; ++i) {
        CageCardRow pair;
        pair.pair_id = i;
        pair.cage_no = "G" + std::to_string(i);
        pair.start_date = "2025-01-0" + std::to_string(i);
        pair.male = {"Macho " + std::to_string(i), "RM-" + std::to_string(i), "Lutino", ""};
        // A female with nothing but the last value: the card has to show the role alone, "sem
        // anilha" and "Pérola".
        pair.female = {"", "", "", "Pérola"};
        pairs.push_back(pair);
    }
    pairs[8].cage_no = "";
    const Document document = layout_cage_cards(pairs, "Caturras", "2025-06-10");
    ASSERT_EQ(document.pages.size(), 3u);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Pair 9 has index 8, so it goes to page 8 / 4 = 2 and to position 8 % 4 = 0 there.
        const Page& page = document.pages[i / CARDS_PER_PAGE];
        const Rect card = card_area(static_cast<int>(i % CARDS_PER_PAGE));
        const std::string number = std::to_string(i + 1);
        // Each card's texts within its own quarter of the sheet.
        for (const Text& text : page.texts) {
            // The male's ring differs from card to card, so the place of its box shows which
            // quarter the card was put in.
            if (text.text == "RM-" + number) {
                EXPECT_TRUE(inside(text.box, card)) << number;
            }
        }
        EXPECT_TRUE(has(page, "Casal #" + number));
        EXPECT_TRUE(has(page, "Início: 2025-01-0" + number));
        EXPECT_TRUE(has(page, "Macho • Macho " + number));
    }
    const Page& first = document.pages[0];
    EXPECT_TRUE(has(first, "Gaiola G1"));
    EXPECT_EQ(count(first, "Fêmea"), 4u);
    EXPECT_EQ(count(first, "sem anilha"), 4u);
    EXPECT_EQ(count(first, "Pérola"), 4u);  // the genetic mutation when no visual one
    EXPECT_EQ(count(first, "Data postura"), 4u);
    EXPECT_EQ(count(first, "Caturras"), 4u);
    EXPECT_TRUE(has(document.pages[2], "Gaiola —"));
    EXPECT_EQ(count(document.pages[2], "Casal #9"), 1u);
    // Two dashed lines to cut along, and per card the rule, eight writing lines
    // and three column rules.
    const auto dashed = std::count_if(first.lines.begin(), first.lines.end(),
                                      [](const Line& l) { return l.dashed; });
    EXPECT_EQ(dashed, 2);
    // With eight writing lines this is 2 + 4 × (1 + 8 + 3) = 50.
    EXPECT_EQ(first.lines.size(), 2u + 4u * (1u + CARD_CLUTCH_LINES + 3u));
    expect_on_the_sheet(document);
}

// Builds a book of births only: exits keep their default, and the balance goes from 12 to 12 +
// movements.
MovementBook book_of(int movements) {
    MovementBook book;
    book.year = 2024;
    book.species = "Caturras";
    book.held_at_start = 12;
    book.entries = movements;
    book.held_at_end = 12 + movements;
    for (int i = 0; i < movements; ++i) {
        Movement movement;
        // Days run from 1 to 28 and start over, so each date exists in February; index 28 is on
        // day 1 again.
        const int day = i % 28 + 1;
        movement.date = "2024-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        movement.movement = "Nascimento";
        movement.ring_number = "PT-" + std::to_string(i);
        movement.species_name = "Nymphicus hollandicus";
        movement.sex = "F";
        movement.date_from_record = i == 30;
        book.movements.push_back(movement);
    }
    return book;
}

TEST(PaperLayout, MovementBookPagesRepeatTheirHeadingAndNumberThemselves) {
    struct Case {
        int movements;
        std::size_t pages;
    };
    // Each page limit is tried exactly full and with one row more, which has to open a new page.
    // An empty book still has one page.
    for (const Case c :
         {Case{0, 1}, Case{BOOK_ROWS_FIRST_PAGE, 1}, Case{BOOK_ROWS_FIRST_PAGE + 1, 2},
          Case{BOOK_ROWS_FIRST_PAGE + BOOK_ROWS_PER_PAGE, 2},
          Case{BOOK_ROWS_FIRST_PAGE + BOOK_ROWS_PER_PAGE + 1, 3}}) {
        const Document document =
            layout_movement_book(book_of(c.movements), breeder(), "2025-06-10");
        ASSERT_EQ(document.pages.size(), c.pages) << c.movements;
        EXPECT_EQ(document.orientation, Orientation::landscape);
        std::size_t rows = 0;
        for (std::size_t p = 0; p < document.pages.size(); ++p) {
            const Page& page = document.pages[p];
            EXPECT_EQ(count(page, "Origem / destino"), 1u);
            EXPECT_TRUE(
                has(page, "Página " + std::to_string(p + 1) + " de " + std::to_string(c.pages)));
            // Added up over the pages, so a row lost or repeated at a page break changes the
            // total.
            rows += count(page, "Nascimento");
        }
        EXPECT_EQ(rows, static_cast<std::size_t>(c.movements));
        expect_on_the_sheet(document);
    }
    const Document empty = layout_movement_book(book_of(0), breeder(), "2025-06-10");
    EXPECT_TRUE(has(empty.pages[0], "Sem movimentos neste ano."));
    // 47 movements give three pages, with movement 30 on the second, and 12 + 47 = 59 birds at the
    // end.
    const Document three = layout_movement_book(book_of(47), breeder(), "2025-06-10");
    const Page& first = three.pages[0];
    for (const char* text : {"Quinta das Aves", "Rua A, 1 • 4000-001 • Porto", "Tel. 912345678",
                             "Livro de registo 2024", "Espécie: Caturras",
                             "Aves no início do ano: 12 • Entradas: 47 • Saídas: 0 • Aves no fim "
                             "do ano: 59",
                             "2024-02-01", "PT-0", "Fêmea"}) {
        EXPECT_TRUE(has(first, text)) << text;
    }
    EXPECT_TRUE(has(three.pages[1], "Livro de registo 2024 • Caturras (continuação)"));
    // Movement 30 took its date from the record: marked, and explained on its page only.
    EXPECT_TRUE(has(three.pages[1], "2024-02-03*"));
    const auto legend = [](const Page& page) {
        return std::any_of(page.texts.begin(), page.texts.end(),
                           [](const Text& t) { return t.text.starts_with("* Sem data"); });
    };
    EXPECT_FALSE(legend(three.pages[0]));
    EXPECT_TRUE(legend(three.pages[1]));
    EXPECT_FALSE(legend(three.pages[2]));
}

}  // namespace
}  // namespace plumaris::paper
