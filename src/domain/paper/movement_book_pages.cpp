/*
 * Lays a finished movement book out as landscape A4 pages made of frames, lines and texts in
 * millimetres. layout_movement_book works out the number of pages first, since each footer prints
 * it, then hands a running y from the page heading to the table heading and on to the rows.
 * Headings and rows share one column table, which keeps them aligned. The rows on a page come from
 * fixed constants and not from the space left, so a change to any height here must be checked
 * against them.
 */
#include "domain/paper/movement_book_pages.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "domain/files/csv_writer.h"

namespace plumaris::paper {

namespace {

constexpr double MARGIN = 12;
constexpr double WIDTH = A4_LONG - 2 * MARGIN;
constexpr double ROW = 6;
// This is 194 mm, and the "*" note starts 5 mm higher at 189. A first page with a full breeder
// block ends its 20 rows at 186.5, and a later page ends its 26 rows at 183.
constexpr double FOOTER = A4_SHORT - MARGIN - 4;

struct Column {
    const char* heading;
    double width;
    Align align;
};
// The widths add up to 273 mm, exactly WIDTH, so widening one column means narrowing another.
constexpr std::array<Column, 7> COLUMNS = {{{"Data", 25, Align::left},
                                            {"Movimento", 30, Align::left},
                                            {"Anilha", 36, Align::left},
                                            {"Espécie", 62, Align::left},
                                            {"Sexo", 24, Align::left},
                                            {"Origem / destino", 70, Align::left},
                                            {"Preço", 26, Align::right}}};

std::string price_text(const std::optional<double>& price) {
    // Only a missing price is left blank; a recorded price of zero is still printed.
    return price ? "€" + csv::money(price) : "";
}

double add_table_heading(Page& page, double y) {
    page.frames.push_back({{MARGIN, y, WIDTH, ROW}, 0.3, false, RULE, SHADE});
    double x = MARGIN;
    for (const Column& column : COLUMNS) {
        // Each text is set in 1.5 mm from both sides of its column, hence the 3 mm taken off the
        // width; add_row uses the same inset.
        page.texts.push_back(
            {{x + 1.5, y, column.width - 3, ROW}, column.heading, 8, true, column.align, INK});
        x += column.width;
    }
    return y + ROW;
}

void add_row(Page& page, double y, const Movement& movement) {
    // The cells follow the order of COLUMNS. An empty ring or species shows a dash, while an empty
    // origin or price stays blank.
    const std::array<std::string, 7> cells = {
        movement.date + (movement.date_from_record ? "*" : ""),
        movement.movement,
        or_nothing(movement.ring_number),
        or_nothing(movement.species_name),
        sex_word(movement.sex),
        movement.origin_or_destination,
        price_text(movement.price)};
    double x = MARGIN;
    for (std::size_t i = 0; i < COLUMNS.size(); ++i) {
        if (!cells[i].empty()) {
            page.texts.push_back({{x + 1.5, y, COLUMNS[i].width - 3, ROW},
                                  cells[i],
                                  8,
                                  false,
                                  COLUMNS[i].align,
                                  INK});
        }
        // The position advances for an empty cell too, or the cells after it would slip to the
        // left.
        x += COLUMNS[i].width;
    }
    page.lines.push_back({MARGIN, y + ROW, MARGIN + WIDTH, y + ROW, 0.15});
}

double add_first_page_heading(Page& page, const MovementBook& book, const BreederInfo& breeder) {
    // The height is passed as 0 because the header block reads only the position and width of the
    // area; it returns how far down it reached, so everything below is placed relative to that.
    double y = add_breeder_header(page, breeder, {MARGIN, MARGIN, WIDTH, 0}, true);
    page.texts.push_back(
        {{MARGIN, y + 1, WIDTH, 8}, "Livro de registo " + std::to_string(book.year), 16, true});
    page.texts.push_back({{MARGIN, y + 9, WIDTH, 5}, "Espécie: " + or_nothing(book.species), 10});
    char balance[160];
    std::snprintf(balance, sizeof balance,
                  "Aves no início do ano: %d • Entradas: %d • Saídas: %d • Aves no fim do ano: %d",
                  book.held_at_start, book.entries, book.exits, book.held_at_end);
    page.texts.push_back({{MARGIN, y + 15, WIDTH, 6}, balance, 10, true});
    // The balance line ends at y + 21, which leaves 3 mm before the table.
    return y + 24;
}

double add_next_page_heading(Page& page, const MovementBook& book) {
    page.texts.push_back({{MARGIN, MARGIN, WIDTH, 6},
                          "Livro de registo " + std::to_string(book.year) + " • " +
                              or_nothing(book.species) + " (continuação)",
                          10,
                          true});
    return MARGIN + 9;
}

void add_footer(Page& page, int number, int pages, bool marked, const std::string& issued_on) {
    // The flag covers the rows of this page only, so the note appears just where a "*" is printed.
    if (marked) {
        page.texts.push_back({{MARGIN, FOOTER - 5, WIDTH, 4},
                              "* Sem data do movimento: a entrada tem a data do registo da ave e a "
                              "saída a da última alteração do registo.",
                              7,
                              false,
                              Align::left,
                              MUTED});
    }
    page.texts.push_back({{MARGIN, FOOTER, WIDTH / 2, 4},
                          "Emitido em " + issued_on + " com o Plumaris",
                          7,
                          false,
                          Align::left,
                          MUTED});
    page.texts.push_back({{MARGIN + WIDTH / 2, FOOTER, WIDTH / 2, 4},
                          "Página " + std::to_string(number) + " de " + std::to_string(pages),
                          7,
                          false,
                          Align::right,
                          MUTED});
}

}  // namespace

Document layout_movement_book(const MovementBook& book, const BreederInfo& breeder,
                              const std::string& issued_on) {
    Document document;
    document.title = "Livro de registo " + std::to_string(book.year) + " • " + book.species;
    document.orientation = Orientation::landscape;
    const std::size_t count = book.movements.size();
    const std::size_t first = BOOK_ROWS_FIRST_PAGE;
    // With 20 rows on the first page and 26 on the others, 20 movements give 1 page, 21 give 1 +
    // 26 / 26 = 2, and 47 give 1 + 52 / 26 = 3. The separate case for a short book also keeps the
    // unsigned subtraction from wrapping.
    const int pages =
        count <= first
            ? 1
            : 1 + static_cast<int>((count - first + BOOK_ROWS_PER_PAGE - 1) / BOOK_ROWS_PER_PAGE);
    // Runs on across the pages, so each page continues where the last one stopped.
    std::size_t next = 0;
    for (int number = 1; number <= pages; ++number) {
        // The reference holds only until the next page is added, which may move the earlier ones
        // in memory.
        Page& page = document.pages.emplace_back();
        double y = number == 1 ? add_first_page_heading(page, book, breeder)
                               : add_next_page_heading(page, book);
        y = add_table_heading(page, y);
        const std::size_t rows = number == 1 ? first : BOOK_ROWS_PER_PAGE;
        bool marked = false;
        for (std::size_t i = 0; i < rows && next < count; ++i, ++next) {
            add_row(page, y, book.movements[next]);
            marked = marked || book.movements[next].date_from_record;
            y += ROW;
        }
        // A year without movements still gets one page, with its heading, balances and this line
        // in place of rows.
        if (count == 0) {
            page.texts.push_back({{MARGIN + 1.5, y, WIDTH - 3, ROW},
                                  "Sem movimentos neste ano.",
                                  8,
                                  false,
                                  Align::left,
                                  MUTED});
        }
        add_footer(page, number, pages, marked, issued_on);
    }
    return document;
}

}  // namespace plumaris::paper
