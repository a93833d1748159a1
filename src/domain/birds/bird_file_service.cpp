/*
 * Keeps a bird's photos and documents as copies on disk, with one database row per copy, and holds
 * the bird's main-photo path in step with them. The two public add methods fill in a BirdFile and
 * hand it to add, which checks the source, copies it and then writes the row. Adding makes the
 * copy before the row and removing deletes the row before the copy, so an interruption in between
 * leaves a stray file rather than a row that points at nothing. The row changes and the
 * BIRD_CHANGED event run together inside a unit of work.
 */
#include "domain/birds/bird_file_service.h"

#include <algorithm>
#include <system_error>

#include "domain/birds/bird_files.h"
#include "domain/birds/bird_photos.h"
#include "domain/files/file_error.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "store/repositories/bird_file_repository.h"
#include "store/repositories/bird_repository.h"
#include "util/errors.h"
#include "util/path_text.h"
#include "util/validation.h"

namespace plumaris {

namespace fs = std::filesystem;

namespace {

constexpr const char* BIRD_NOT_FOUND = "Ave não encontrada.";
constexpr const char* FILE_NOT_FOUND = "Ficheiro da ave não encontrado.";

// The error_code overload reports a failed removal without throwing. The catch block in add
// depends on that: an exception from here would replace the one being rethrown. A path that does
// not exist is no error either.
void remove_quietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

}  // namespace

BirdFileService::BirdFileService(BirdFileRepository& files, BirdRepository& birds, EventBus& bus)
    : files_(files), birds_(birds), bus_(bus) {}

fs::path BirdFileService::path_of(const BirdFile& file) {
    // The row holds a bare file name and the folder is worked out on each call, so the kind must
    // be set before this is called. Any kind other than PHOTO resolves to the documents folder.
    const fs::path folder =
        file.kind == bird_files::PHOTO ? birds::photo_folder() : bird_files::document_folder();
    return folder / path_of_utf8(file.file_name);
}

std::vector<BirdFile> BirdFileService::list_files(std::int64_t bird_id) {
    return files_.list_for_bird(bird_id);
}

BirdFile BirdFileService::add_photo(std::int64_t bird_id, const fs::path& source) {
    BirdFile file;
    file.kind = bird_files::PHOTO;
    return add(bird_id, source, std::move(file));
}

BirdFile BirdFileService::add_document(std::int64_t bird_id, const fs::path& source,
                                       const DocumentInput& input) {
    BirdFile file;
    file.kind = bird_files::DOCUMENT;
    file.document_type = validation::clean_text(input.document_type);
    // The cleaned type must equal one of the listed words exactly. This and the checks below run
    // before add, so a refused field leaves no copy behind.
    if (std::find(bird_files::DOCUMENT_TYPES.begin(), bird_files::DOCUMENT_TYPES.end(),
                  file.document_type) == bird_files::DOCUMENT_TYPES.end()) {
        throw ValidationError(
            "Escolhe o tipo do documento: certificado, fatura, declaração, exame ou outro.");
    }
    file.document_date =
        validation::normalize_iso_date(validation::clean_text(input.document_date));
    validation::check_text(input.note, "O campo \"Nota\"", validation::LONG_TEXT_MAX);
    file.note = validation::clean_text(input.note);
    return add(bird_id, source, std::move(file));
}

// The copy first, then the row; a row that cannot be written takes its copy away.
BirdFile BirdFileService::add(std::int64_t bird_id, const fs::path& source, BirdFile file) {
    // Read before anything touches the disk, so an unknown bird leaves neither a folder nor a
    // copy.
    std::optional<Bird> bird = birds_.get_by_id(bird_id);
    if (!bird) {
        throw NotFoundError(BIRD_NOT_FOUND);
    }
    bird_files::check_source(source, file.kind);
    file.bird_id = bird_id;
    // The breeder's own name is kept in the row and used in the error message; the copy itself
    // gets a generated name.
    file.original_name = utf8_of(source.filename());
    file.file_name = bird_files::copy_name(file.kind, bird_id, source);
    const fs::path target = path_of(file);
    std::error_code error;
    // The return value is false when the folder already exists, so success is judged by the error
    // code instead.
    fs::create_directories(target.parent_path(), error);
    if (error || !fs::copy_file(source, target, fs::copy_options::none, error) || error) {
        remove_quietly(target);
        throw FileError("Não foi possível guardar a cópia de " + file.original_name + ": " +
                        file_error_reason(error) + ".");
    }
    try {
        return files_.database().unit_of_work([&] {
            BirdFile stored = files_.create(file);
            // The first photo of a bird without a main one takes that place, and a second photo
            // leaves it alone. Both path fields get the same full path, as no separate thumbnail
            // is made.
            if (file.kind == bird_files::PHOTO &&
                validation::clean_text(bird->photo_original).empty()) {
                bird->photo_original = utf8_of(target);
                bird->photo_thumb = bird->photo_original;
                birds_.update(*bird);
            }
            bus_.emit(events::BIRD_CHANGED);
            return stored;
        });
    } catch (...) {
        remove_quietly(target);
        throw;
    }
}

void BirdFileService::remove_copies(const std::vector<BirdFile>& files) {
    // Needs just the kind and file name of each entry, not its row, so it works after the rows are
    // gone. A copy that cannot be removed does not stop the rest.
    for (const BirdFile& file : files) {
        remove_quietly(path_of(file));
    }
}

BirdFile BirdFileService::require(std::int64_t file_id) {
    std::optional<BirdFile> file = files_.get_by_id(file_id);
    if (!file) {
        throw NotFoundError(FILE_NOT_FOUND);
    }
    return *file;
}

void BirdFileService::remove_file(std::int64_t file_id) {
    const BirdFile file = require(file_id);
    // Worked out first because it serves twice: to recognise the main photo and to delete the copy
    // at the end.
    const fs::path path = path_of(file);
    files_.database().unit_of_work([&] {
        files_.remove(file_id);
        std::optional<Bird> bird = birds_.get_by_id(file.bird_id);
        // A plain text comparison: it matches because add and set_main_photo store the same
        // utf8_of(path_of(file)) spelling. Change one and the others must follow, or the bird
        // keeps a path to a deleted photo.
        if (bird && bird->photo_original == utf8_of(path)) {
            bird->photo_original.clear();
            bird->photo_thumb.clear();
            birds_.update(*bird);
        }
        bus_.emit(events::BIRD_CHANGED);
    });
    // Once the row is gone: a copy that cannot be removed is only a stray file.
    remove_quietly(path);
}

void BirdFileService::set_main_photo(std::int64_t file_id) {
    const BirdFile file = require(file_id);
    if (file.kind != bird_files::PHOTO) {
        throw ValidationError("Só uma foto pode ser a foto principal da ave.");
    }
    std::optional<Bird> bird = birds_.get_by_id(file.bird_id);
    if (!bird) {
        throw NotFoundError(BIRD_NOT_FOUND);
    }
    bird->photo_original = utf8_of(path_of(file));
    bird->photo_thumb = bird->photo_original;
    birds_.database().unit_of_work([&] {
        birds_.update(*bird);
        bus_.emit(events::BIRD_CHANGED);
    });
}

}  // namespace plumaris
