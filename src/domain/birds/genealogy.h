#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/models/bird.h"
#include "store/repositories/bird_rows.h"

// A bird's ancestry to its grandparents and what it warns of: ancestors that
// occur twice (possible inbreeding) and missing parents.
namespace plumaris::birds {

// A bird of the tree, or an empty slot for a parent that is not recorded.
struct GenealogyNode {
    std::optional<Bird> bird;
    std::optional<std::int64_t> id;
    std::unique_ptr<GenealogyNode> father;
    std::unique_ptr<GenealogyNode> mother;
};

// How the tree reads birds and parent links (of any species).
struct GenealogySource {
    std::function<std::optional<Bird>(std::int64_t)> get_bird;
    std::function<std::optional<ParentsRow>(std::int64_t)> get_parents;
};

// The tree of a bird: its parents to `depth` generations (2: parents and grandparents).
GenealogyNode build_genealogy(const GenealogySource& source, std::optional<std::int64_t> bird_id,
                              int depth = 2);

// "Kiwi ♂ [PT-1]": the name (or "Sem nome"), the sex sign and the ring (or
// "sem anilha"); `fallback` for a slot without a bird.
std::string genealogy_label(const std::optional<Bird>& bird,
                            const std::string& fallback = "Desconhecido");

// Repeated ancestors in ascending id order, then the missing parents of the
// bird, of its father and of its mother.
std::vector<std::string> genealogy_warnings(const GenealogyNode& root);

inline constexpr const char* NO_GENEALOGY_WARNINGS = "Sem alertas de genealogia nesta árvore.";

}  // namespace plumaris::birds
