/*
 * Asks the provider anew at each call, testing first that it is set, because calling an empty
 * std::function throws std::bad_function_call.
 */
#include "domain/collections/current_collection.h"

#include "util/errors.h"

namespace plumaris {

std::int64_t require_current_species(const CollectionProvider& provider) {
    std::optional<std::int64_t> id = provider ? provider() : std::nullopt;
    if (!id || *id == 0) {
        throw ValidationError("Nenhuma espécie ativa selecionada.");
    }
    return *id;
}

}  // namespace plumaris
