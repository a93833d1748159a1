#pragma once

#include <string>

#include "domain/paper/movement_book.h"
#include "domain/paper/paper_page.h"

namespace plumaris::paper {

// The book's movements on the first page and on each page after it.
inline constexpr int BOOK_ROWS_FIRST_PAGE = 20;
inline constexpr int BOOK_ROWS_PER_PAGE = 26;

// The movement book on A4 pages across: the breeder's data and the year's
// balance on the first page, then the movements as a table (date, movement,
// ring, species, sex, origin or destination, price) whose heading every page
// repeats; a date the book had to take from the bird's record carries "*",
// explained at the foot of the page, which also numbers the pages.
Document layout_movement_book(const MovementBook& book, const BreederInfo& breeder,
                              const std::string& issued_on);

}  // namespace plumaris::paper
