#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "store/models/bird_file.h"

namespace plumaris {

class BirdFileRepository;
class BirdRepository;
class EventBus;

// What the breeder gives of a document besides the file.
struct DocumentInput {
    std::string document_type;  // one of bird_files::DOCUMENT_TYPES
    std::string document_date;  // ISO or empty
    std::string note;
};

// A bird's photos and documents: copied into the data folder under names the
// program chooses, listed, opened by their path, removed, and the photo shown
// as the bird's main one chosen. The bird's single photo of the bird form is
// that main photo; the first photo added to a bird without one becomes it.
// Every change emits "bird_changed".
class BirdFileService {
  public:
    BirdFileService(BirdFileRepository& files, BirdRepository& birds, EventBus& bus);

    std::vector<BirdFile> list_files(std::int64_t bird_id);
    BirdFile add_photo(std::int64_t bird_id, const std::filesystem::path& source);
    BirdFile add_document(std::int64_t bird_id, const std::filesystem::path& source,
                          const DocumentInput& input);
    // The row and its copy go; a main photo removed leaves the bird without one.
    void remove_file(std::int64_t file_id);
    void set_main_photo(std::int64_t file_id);

    // Removes the copies of files listed before their bird was removed (their
    // rows went with it), so no stray copy stays in the folders and the backups.
    static void remove_copies(const std::vector<BirdFile>& files);

    // Where the copy lies.
    static std::filesystem::path path_of(const BirdFile& file);

  private:
    BirdFile add(std::int64_t bird_id, const std::filesystem::path& source, BirdFile file);
    BirdFile require(std::int64_t file_id);

    BirdFileRepository& files_;
    BirdRepository& birds_;
    EventBus& bus_;
};

}  // namespace plumaris
