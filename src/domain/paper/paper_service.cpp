/*
 * Gathers the data of each printed document, passes it to its layout function with today's date,
 * and separately writes finished bytes to disk. The document methods return geometry only; save
 * takes bytes the caller has already produced from it. A save checks the target, creates its
 * folder, writes a temporary file and commits it only after a successful close. Cage cards are
 * ordered by a comparison that reads runs of digits as numbers.
 */
#include "domain/paper/paper_service.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "domain/collections/current_collection.h"
#include "domain/files/export_target.h"
#include "domain/files/export_temporary.h"
#include "domain/files/file_error.h"
#include "domain/paper/cage_cards.h"
#include "domain/paper/movement_book.h"
#include "domain/paper/movement_book_pages.h"
#include "domain/paper/pedigree_certificate.h"
#include "domain/pedigree/pedigree_service.h"
#include "store/models/collection.h"
#include "store/repositories/collection_repository.h"
#include "store/repositories/register_repository.h"
#include "util/clock.h"
#include "util/errors.h"
#include "util/paths.h"
#include "util/validation.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

bool is_digit(char c) {
    // A plain range test works for every char value, including the negative ones that bytes of
    // accented letters can have.
    return c >= '0' && c <= '9';
}

// -1, 0 or 1 as a runs before, with or after b, digits compared by value.
int compare_naturally(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // Where both texts have digits, the whole runs are compared: "G2" comes before "G10"
        // because, after the equal letters, 2 has fewer digits than 10.
        if (is_digit(a[i]) && is_digit(b[j])) {
            std::size_t end_a = i;
            std::size_t end_b = j;
            while (end_a < a.size() && is_digit(a[end_a])) {
                ++end_a;
            }
            while (end_b < b.size() && is_digit(b[end_b])) {
                ++end_b;
            }
            // Without leading zeros, the longer run is the larger number.
            std::string_view x(a.data() + i, end_a - i);
            std::string_view y(b.data() + j, end_b - j);
            // A run of zeros has no other digit to find, so the count is capped at its length and
            // the run becomes empty: "000" equals "0" and comes before any other number.
            x.remove_prefix(std::min(x.find_first_not_of('0'), x.size()));
            y.remove_prefix(std::min(y.find_first_not_of('0'), y.size()));
            if (x.size() != y.size()) {
                return x.size() < y.size() ? -1 : 1;
            }
            // Runs of equal length compare as text just as they would as numbers, and as they are
            // never converted, a long run cannot overflow.
            if (const int order = x.compare(y); order != 0) {
                return order < 0 ? -1 : 1;
            }
            // Equal numbers may differ in length, so each side skips its own run; "A01" and "A1"
            // end up equal.
            i = end_a;
            j = end_b;
            continue;
        }
        const char x = validation::ascii_lower(std::string(1, a[i]))[0];
        const char y = validation::ascii_lower(std::string(1, b[j]))[0];
        if (x != y) {
            return x < y ? -1 : 1;
        }
        ++i;
        ++j;
    }
    // When one text runs out first it comes first, so "A1" is before "A1b".
    return i < a.size() ? 1 : j < b.size() ? -1 : 0;
}

}  // namespace

bool cage_before(const std::string& a, const std::string& b) {
    return compare_naturally(validation::clean_text(a), validation::clean_text(b)) < 0;
}

// The database, services and repositories are kept by reference and must outlive this service.
PaperService::PaperService(DatabaseManager& db, PedigreeService& pedigrees,
                           MovementBookService& book, RegisterRepository& register_rows,
                           CollectionRepository& collections, CollectionProvider context_getter)
    : db_(db),
      pedigrees_(pedigrees),
      book_(book),
      register_rows_(register_rows),
      collections_(collections),
      context_getter_(std::move(context_getter)) {}

std::string PaperService::species_name(std::int64_t collection_id) {
    const auto collection = collections_.get_by_id(collection_id);
    return collection ? collection->name : std::string();
}

paper::Document PaperService::pedigree_certificate(std::int64_t bird_id) {
    const FourGenerations pedigree = pedigrees_.four_generations(bird_id);
    return paper::layout_pedigree_certificate(pedigree, db_.get_breeder_info(), clock::today_iso());
}

paper::Document PaperService::cage_cards() {
    const std::int64_t species = require_current_species(context_getter_);
    std::vector<CageCardRow> pairs = register_rows_.active_pairs_with_birds(species);
    if (pairs.empty()) {
        // Having no active pairs is reported as an error, so the layout is never asked for a
        // document without cards.
        throw ValidationError("Não há casais ativos nesta espécie.");
    }
    // Cards without a cage go last; the rest in the order of the cages.
    std::stable_sort(pairs.begin(), pairs.end(), [](const CageCardRow& a, const CageCardRow& b) {
        const bool a_none = validation::clean_text(a.cage_no).empty();
        const bool b_none = validation::clean_text(b.cage_no).empty();
        // When just one card lacks a cage, the one that has it goes first. Two without a cage
        // compare as equal, and the stable sort keeps them in the order they were read.
        if (a_none != b_none) {
            return b_none;
        }
        return cage_before(a.cage_no, b.cage_no);
    });
    return paper::layout_cage_cards(pairs, species_name(species), clock::today_iso());
}

paper::Document PaperService::movement_book(int year) {
    return paper::layout_movement_book(book_.read(year), db_.get_breeder_info(),
                                       clock::today_iso());
}

void PaperService::check_target(const fs::path& target) const {
    check_export_target(target, app_paths());
}

fs::path PaperService::save(const fs::path& target, std::string_view bytes) const {
    check_target(target);
    try {
        // A bare file name has no parent path, so the current folder is used; a folder that
        // already exists is not an error.
        fs::create_directories(target.has_parent_path() ? target.parent_path() : fs::path("."));
    } catch (const fs::filesystem_error& e) {
        throw_write_error(target, e.code());
    }
    ExportTemporary temporary(target);
    // Cleared so that a code found after a failure does not date from an earlier call; if it is
    // still zero then, a general I/O error is reported.
    errno = 0;
    std::ofstream out(temporary.path(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after the close because buffered bytes may reach the disk only then. The same test
    // catches a file that could not be opened, as the stream stays failed through the write.
    if (!out) {
        throw_write_error(target, errno != 0 ? std::error_code(errno, std::generic_category())
                                             : std::make_error_code(std::errc::io_error));
    }
    temporary.commit();
    return target;
}

}  // namespace plumaris
