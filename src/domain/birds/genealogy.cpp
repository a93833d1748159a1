/*
 * Builds a bird's family tree by following parent links through the two lookups of the source, and
 * derives labels and warnings from it. An unknown parent becomes an empty node, while branches
 * below an empty node or beyond the depth stay null. The warnings are read from the finished tree,
 * with no further lookups.
 */
#include "domain/birds/genealogy.h"

#include <map>

#include "domain/birds/bird_texts.h"

namespace plumaris::birds {

namespace {

// Returns a node even without a parent id, so the slot can still be shown with a fallback label.
std::unique_ptr<GenealogyNode> parent_node(const GenealogySource& source,
                                           std::optional<std::int64_t> parent_id, int depth) {
    auto node = std::make_unique<GenealogyNode>();
    if (parent_id) {
        *node = build_genealogy(source, parent_id, depth);
    }
    return node;
}

// Pre-order: the bird, then its father's line, then its mother's.
void collect_ids(const GenealogyNode* node, std::vector<const GenealogyNode*>& out) {
    if (!node) {
        return;
    }
    if (node->bird && node->id) {
        out.push_back(node);
    }
    collect_ids(node->father.get(), out);
    collect_ids(node->mother.get(), out);
}

bool has_bird(const std::unique_ptr<GenealogyNode>& node) {
    return node && node->bird;
}

// Gives 0 to 2. An empty slot counts as 0, so an unknown father is not also reported for lacking
// parents.
int missing_parents(const GenealogyNode* node) {
    if (!node || !node->bird) {
        return 0;
    }
    return !has_bird(node->father) + !has_bird(node->mother);
}

}  // namespace

GenealogyNode build_genealogy(const GenealogySource& source, std::optional<std::int64_t> bird_id,
                              int depth) {
    GenealogyNode node;
    if (bird_id) {
        node.bird = source.get_bird(*bird_id);
    }
    if (!node.bird) {
        return node;
    }
    node.id = node.bird->id;
    // The depth also ends the recursion if the links form a loop. With 2, the parents are built
    // with 1 and the grandparents with 0, whose own parents are not read.
    if (depth <= 0) {
        return node;
    }
    const auto parents = source.get_parents(*bird_id);
    node.father = parent_node(source, parents ? parents->father_bird_id : std::nullopt, depth - 1);
    node.mother = parent_node(source, parents ? parents->mother_bird_id : std::nullopt, depth - 1);
    return node;
}

std::string genealogy_label(const std::optional<Bird>& bird, const std::string& fallback) {
    if (!bird) {
        return fallback;
    }
    return or_text(bird->name, "Sem nome") + " " + sex_sign(bird->sex) + " [" +
           or_text(bird->ring_number, "sem anilha") + "]";
}

std::vector<std::string> genealogy_warnings(const GenealogyNode& root) {
    std::vector<const GenealogyNode*> nodes;
    collect_ids(&root, nodes);
    std::map<std::int64_t, std::pair<int, const GenealogyNode*>> seen;
    for (const GenealogyNode* node : nodes) {
        // A new entry starts at 0, so the first node met is kept for the label. A grandfather on
        // both sides reaches 2 and gives one warning.
        auto& [count, first] = seen[*node->id];
        if (count++ == 0) {
            first = node;
        }
    }
    std::vector<std::string> warnings;
    for (const auto& [id, entry] : seen) {
        if (entry.first > 1) {
            warnings.push_back("Consanguinidade possível: a ave #" + std::to_string(id) +
                               " aparece repetida na árvore (" +
                               genealogy_label(entry.second->bird) + ").");
        }
    }
    if (missing_parents(&root) > 0) {
        warnings.emplace_back("Faltam dados de pai e/ou mãe da ave atual.");
    }
    // Needs a tree of at least two generations: with a depth of 1 the father's own slots are null
    // and count as missing.
    if (has_bird(root.father) && missing_parents(root.father.get()) > 0) {
        warnings.emplace_back("A linha paterna está incompleta.");
    }
    if (has_bird(root.mother) && missing_parents(root.mother.get()) > 0) {
        warnings.emplace_back("A linha materna está incompleta.");
    }
    return warnings;
}

}  // namespace plumaris::birds
