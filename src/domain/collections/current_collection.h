#pragma once

#include <cstdint>

#include "core/app_context.h"

namespace plumaris {

// The current species from the provider; raises "Nenhuma espécie ativa
// selecionada." when there is no provider or it gives nothing or zero.
std::int64_t require_current_species(const CollectionProvider& provider);

}  // namespace plumaris
