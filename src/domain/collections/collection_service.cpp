/*
 * Lists, creates, renames and deletes species. Creating and renaming first pass the name through
 * one helper that cleans and checks it, then look for another species holding it. Each write keeps
 * the same order, with the checks that throw first, the repository call next and the events last,
 * so that listeners hear only of changes that went through.
 */
#include "domain/collections/collection_service.h"

#include "store/event_bus.h"
#include "store/repositories/collection_repository.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris {

namespace {

constexpr const char* NAME_REQUIRED = "O nome da espécie é obrigatório.";
constexpr const char* NAME_TAKEN = "Já existe uma aba com esse nome.";
constexpr const char* NOT_FOUND = "Espécie não encontrada.";

// Emptiness is tested after cleaning, so a name that cleaning leaves empty is refused as missing.
// Callers compare and store the text returned here, not the typed one.
std::string required_name(const std::string& name) {
    std::string cleaned = validation::clean_text(name);
    if (cleaned.empty()) {
        throw ValidationError(NAME_REQUIRED);
    }
    validation::check_text(cleaned, "O nome da espécie", validation::SHORT_TEXT_MAX);
    return cleaned;
}

}  // namespace

std::vector<Collection> CollectionService::list_collections() {
    return repository_.list_all();
}

std::optional<Collection> CollectionService::get_collection(std::int64_t collection_id) {
    return repository_.get_by_id(collection_id);
}

Collection CollectionService::create_collection(const std::string& name) {
    std::string cleaned = required_name(name);
    if (repository_.get_by_name(cleaned)) {
        throw ValidationError(NAME_TAKEN);
    }
    Collection created;
    try {
        created = repository_.create(cleaned);
    } catch (const IntegrityError&) {
        // The lookup above gives the precise message for a taken name; a constraint that still
        // fails in the store ends up here, as a general one.
        throw ValidationError("Não foi possível criar a espécie.");
    }
    bus_.emit(events::COLLECTIONS_CHANGED);
    return created;
}

Collection CollectionService::rename_collection(std::int64_t collection_id,
                                                const std::string& new_name) {
    std::string cleaned = required_name(new_name);
    if (!repository_.get_by_id(collection_id)) {
        throw NotFoundError(NOT_FOUND);
    }
    auto same_name = repository_.get_by_name(cleaned);
    // Only a holder with another id counts: species 3 may be given the name it already has, but
    // not one held by species 5.
    if (same_name && same_name->id != collection_id) {
        throw ValidationError(NAME_TAKEN);
    }
    std::optional<Collection> renamed;
    try {
        renamed = repository_.rename(collection_id, cleaned);
    } catch (const IntegrityError&) {
        throw ValidationError("Não foi possível renomear a espécie.");
    }
    if (!renamed) {
        throw NotFoundError(NOT_FOUND);
    }
    bus_.emit(events::COLLECTIONS_CHANGED);
    bus_.emit(events::COLLECTION_CHANGED, collection_id);
    return *renamed;
}

Collection CollectionService::delete_collection(std::int64_t collection_id) {
    // Read before the removal, since the caller gets this copy once the row is gone.
    auto existing = repository_.get_by_id(collection_id);
    if (!existing) {
        throw NotFoundError(NOT_FOUND);
    }
    repository_.remove(collection_id);
    bus_.emit(events::COLLECTIONS_CHANGED);
    bus_.emit(events::COLLECTION_DELETED, collection_id);
    return *existing;
}

}  // namespace plumaris
