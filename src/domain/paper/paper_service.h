#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "domain/collections/current_collection.h"
#include "domain/paper/paper_page.h"

namespace plumaris {

class CollectionRepository;
class DatabaseManager;
class MovementBookService;
class PedigreeService;
class RegisterRepository;

// The printed documents of the register, laid out as pages (domain/paper) for
// the interface to write as PDF files, and the writing of those files: the
// target is checked and the bytes go through a temporary file beside it, renamed
// into place, so a failure never leaves half a file nor touches the program's own.
class PaperService {
  public:
    PaperService(DatabaseManager& db, PedigreeService& pedigrees, MovementBookService& book,
                 RegisterRepository& register_rows, CollectionRepository& collections,
                 CollectionProvider context_getter);

    // Of a bird of any species; "Ave não encontrada." when there is none.
    paper::Document pedigree_certificate(std::int64_t bird_id);
    // The active pairs of the current species by cage number; "Não há casais
    // ativos nesta espécie." when there are none.
    paper::Document cage_cards();
    // The current species' book of the year.
    paper::Document movement_book(int year);

    // Refuses a target that is a file of the program's own, before anything is
    // made (the export targets' rule).
    void check_target(const std::filesystem::path& target) const;
    // Writes the file whole or not at all; returns the path written.
    std::filesystem::path save(const std::filesystem::path& target, std::string_view bytes) const;

  private:
    std::string species_name(std::int64_t collection_id);

    DatabaseManager& db_;
    PedigreeService& pedigrees_;
    MovementBookService& book_;
    RegisterRepository& register_rows_;
    CollectionRepository& collections_;
    CollectionProvider context_getter_;
};

// Compares cage numbers as a breeder reads them: the digits as numbers, so "G2"
// comes before "G10"; then letter case is ignored.
bool cage_before(const std::string& a, const std::string& b);

}  // namespace plumaris
