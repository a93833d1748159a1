#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace plumaris {

// Returns the id of the species the species modules work on, at the moment of the call.
using CollectionProvider = std::function<std::optional<std::int64_t>()>;

// The current species from the provider; raises "Nenhuma espécie ativa
// selecionada." when there is no provider or it gives nothing or zero.
std::int64_t require_current_species(const CollectionProvider& provider);

}  // namespace plumaris
