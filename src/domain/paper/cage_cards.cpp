/*
 * Lays out cage cards as texts, lines and frames placed by coordinates on A4 pages, four cards to
 * a page. Each pair's index gives its position on the sheet, and a new page opens with its cut
 * lines whenever that position returns to zero. Within a card, a running y moves down from the
 * cage heading through the two birds to the clutch table, so a change in one block's height shifts
 * what follows. The footer is instead placed from the bottom edge.
 */
#include "domain/paper/cage_cards.h"

#include <array>

#include "util/validation.h"

namespace plumaris::paper {

namespace {

constexpr double CARD_WIDTH = A4_SHORT / 2;
constexpr double CARD_HEIGHT = A4_LONG / 2;
constexpr double PADDING = 8;
constexpr double ROW = 8;

struct Column {
    const char* heading;
    double width;
};
// The widths must add up to the card's inner width: 22 + 14 + 22 + 31 = 89, which is half of a 210
// sheet less 8 of padding on both sides. A wider column needs another made narrower.
constexpr std::array<Column, 4> CLUTCH_COLUMNS = {
    {{"Data postura", 22}, {"Nº ovos", 14}, {"Eclosão", 22}, {"Anilhas / notas", 31}}};

// The visual mutation comes first; the genetic one stands in only when the visual is empty after
// cleaning.
std::string mutation_of(const CardBird& bird) {
    const std::string visual = validation::clean_text(bird.mutation_visual);
    return visual.empty() ? bird.mutation_genetic : visual;
}

// Draws one bird's block and returns the y below it. The texts end at y + 10, so the 12 returned
// leaves a gap of 2.
double add_bird(Page& page, const Rect& area, double y, const char* role, const CardBird& bird) {
    const std::string name = validation::clean_text(bird.name);
    page.texts.push_back({{area.x, y, area.width, 4},
                          std::string(role) + (name.empty() ? "" : " • " + name),
                          7.5,
                          false,
                          Align::left,
                          MUTED});
    page.texts.push_back({{area.x, y + 4, area.width * 0.5, 6},
                          bird.ring_number.empty() ? "sem anilha" : bird.ring_number,
                          11,
                          true});
    page.texts.push_back({{area.x + area.width * 0.5, y + 4, area.width * 0.5, 6},
                          or_nothing(mutation_of(bird)),
                          9,
                          false,
                          Align::right});
    return y + 12;
}

// Draws a header 6 high and then the empty ruled rows. With 8 rows of 8 the table is 70 high, and
// the caller has to leave that room.
void add_clutch_table(Page& page, const Rect& area, double top) {
    double x = area.x;
    page.frames.push_back({{area.x, top, area.width, 6}, 0.3, false, RULE, SHADE});
    for (const Column& column : CLUTCH_COLUMNS) {
        page.texts.push_back(
            {{x + 1, top, column.width - 2, 6}, column.heading, 7, true, Align::left, MUTED});
        x += column.width;
    }
    const double bottom = top + 6 + CARD_CLUTCH_LINES * ROW;
    // Counting from 1 puts each rule under its row; the last one falls on the table's bottom edge.
    for (int line = 1; line <= CARD_CLUTCH_LINES; ++line) {
        const double y = top + 6 + line * ROW;
        page.lines.push_back({area.x, y, area.right(), y, 0.25});
    }
    x = area.x;
    // Stops before the last column, whose right edge is closed by the outer frame. The dividers
    // fall 22, 36 and 58 from the left.
    for (std::size_t i = 0; i + 1 < CLUTCH_COLUMNS.size(); ++i) {
        x += CLUTCH_COLUMNS[i].width;
        page.lines.push_back({x, top, x, bottom, 0.25});
    }
    page.frames.push_back({{area.x, top, area.width, bottom - top}, 0.3, false, RULE, nullptr});
}

// Heights are tight: measured from the inner top, the table starts at 54 and ends at 124, while
// the footer starts at 128.5 on a sheet 297 high. One more clutch row of 8 would run into the
// footer.
void add_card(Page& page, const Rect& card, const CageCardRow& pair, const std::string& species,
              const std::string& issued_on) {
    const Rect area{card.x + PADDING, card.y + PADDING, card.width - 2 * PADDING,
                    card.height - 2 * PADDING};
    const std::string cage = validation::clean_text(pair.cage_no);
    page.texts.push_back(
        {{area.x, area.y, area.width * 0.7, 11}, "Gaiola " + or_nothing(cage), 22, true});
    page.texts.push_back({{area.x + area.width * 0.7, area.y, area.width * 0.3, 11},
                          "Casal #" + std::to_string(pair.pair_id),
                          11,
                          true,
                          Align::right});
    double y = area.y + 12;
    page.texts.push_back(
        {{area.x, y, area.width * 0.6, 5}, or_nothing(species), 8.5, false, Align::left, MUTED});
    page.texts.push_back({{area.x + area.width * 0.6, y, area.width * 0.4, 5},
                          "Início: " + or_nothing(pair.start_date),
                          8.5,
                          false,
                          Align::right});
    y += 7;
    page.lines.push_back({area.x, y, area.right(), y, 0.3});
    y = add_bird(page, area, y + 2, "Macho", pair.male);
    y = add_bird(page, area, y + 1, "Fêmea", pair.female);
    page.texts.push_back({{area.x, y + 2, area.width, 5}, "Posturas", 9, true});
    add_clutch_table(page, area, y + 8);
    page.texts.push_back({{area.x, area.bottom() - 4, area.width, 4},
                          "Impresso em " + issued_on,
                          6.5,
                          false,
                          Align::right,
                          MUTED});
}

void add_cut_lines(Page& page) {
    page.lines.push_back({CARD_WIDTH, 0, CARD_WIDTH, A4_LONG, 0.2, true});
    page.lines.push_back({0, CARD_HEIGHT, A4_SHORT, CARD_HEIGHT, 0.2, true});
}

}  // namespace

// Expects a position from 0 to 3; position 3 gives row 1 and the right column, and 4 would fall
// below the sheet.
Rect card_area(int position) {
    // Two cards a row: the row is the whole part of the position's half.
    const int row = position / 2;
    return {(position % 2) * CARD_WIDTH, row * CARD_HEIGHT, CARD_WIDTH, CARD_HEIGHT};
}

Document layout_cage_cards(const std::vector<CageCardRow>& pairs, const std::string& species,
                           const std::string& issued_on) {
    Document document;
    document.title = "Cartões de gaiola • " + species;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // With six pairs, index 4 returns to position 0 and opens the second page, and index 5
        // takes position 1.
        const int position = static_cast<int>(i % CARDS_PER_PAGE);
        if (position == 0) {
            add_cut_lines(document.pages.emplace_back());
        }
        // A page is there by now, since index 0 has position 0 and opens the first; an empty list
        // gives a document without pages.
        add_card(document.pages.back(), card_area(position), pairs[i], species, issued_on);
    }
    return document;
}

}  // namespace plumaris::paper
