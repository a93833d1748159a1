/*
 * Turns a kind of unit into its word in the protocol and back, through one table indexed by the
 * enumerator's value.
 */
#include "protocol.h"

namespace plumaris::fault_injection {

namespace {

// Must keep the order of Unit: exchange is 4, hence "troca".
constexpr const char* NAMES[UNIT_KINDS] = {
    "ave",     "cria",     "compra", "casal",     "troca",
    "postura", "migracao", "backup", "reposicao", "exportacao",
};

}  // namespace

const char* name_of(Unit unit) {
    return NAMES[static_cast<int>(unit)];
}

std::optional<Unit> unit_named(const std::string& name) {
    for (int i = 0; i < UNIT_KINDS; ++i) {
        if (name == NAMES[i]) {
            return static_cast<Unit>(i);
        }
    }
    return std::nullopt;
}

}  // namespace plumaris::fault_injection
