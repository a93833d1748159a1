#include "domain/pedigree/inbreeding.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

namespace plumaris::inbreeding {

Calculator::Calculator(ParentMap parents) : parents_(std::move(parents)) {}

int Calculator::node_of(std::int64_t bird_id) {
    const auto [found, inserted] = index_.try_emplace(bird_id, static_cast<int>(nodes_.size()));
    if (inserted) {
        Node& node = nodes_.emplace_back();
        node.id = bird_id;
    }
    return found->second;
}

int Calculator::parent_node(int node, bool father) {
    const auto found = parents_.find(nodes_[node].id);
    if (found == parents_.end()) {
        return NONE;
    }
    const std::optional<std::int64_t>& parent =
        father ? found->second.father : found->second.mother;
    return parent ? node_of(*parent) : NONE;
}

// A depth-first walk up the recorded parents, without recursion (a pedigree may
// be deeper than the call stack). A node is ordered once all its ancestors are.
void Calculator::order_from(int start) {
    if (start == NONE || nodes_[start].order != NONE) {
        return;
    }
    struct Step {
        int node;
        int next_parent;  // 0: the father, 1: the mother, 2: both looked at
    };
    std::vector<Step> line{{start, 0}};
    nodes_[start].on_line = true;
    while (!line.empty()) {
        const int child = line.back().node;
        if (line.back().next_parent < 2) {
            const bool father = line.back().next_parent++ == 0;
            const int parent = parent_node(child, father);
            if (parent == NONE) {
                continue;
            }
            if (nodes_[parent].on_line) {
                // The bird is its own ancestor: the line stops before it returns.
                if (!nodes_[child].repeated) {
                    nodes_[child].repeated = nodes_[parent].id;
                }
                continue;
            }
            (father ? nodes_[child].father : nodes_[child].mother) = parent;
            if (nodes_[parent].order == NONE) {
                nodes_[parent].on_line = true;
                line.push_back({parent, 0});
            }
            continue;
        }
        line.pop_back();
        Node& node = nodes_[child];
        node.on_line = false;
        node.order = static_cast<int>(by_order_.size());
        by_order_.push_back(child);
        for (const int parent : {node.father, node.mother}) {
            if (parent == NONE) {
                continue;
            }
            node.generations = std::max(node.generations, nodes_[parent].generations + 1);
            if (!node.repeated) {
                node.repeated = nodes_[parent].repeated;
            }
        }
    }
}

std::uint64_t Calculator::pair_key(int a, int b) const {
    const auto first = static_cast<std::uint64_t>(std::max(nodes_[a].order, nodes_[b].order));
    const auto second = static_cast<std::uint64_t>(std::min(nodes_[a].order, nodes_[b].order));
    return first << 32 | second;
}

std::optional<double> Calculator::known_kinship(int a, int b) const {
    if (a == NONE || b == NONE) {
        return 0.0;
    }
    if (a == b) {
        const double own = nodes_[a].coefficient;
        return own < 0 ? std::nullopt : std::optional<double>((1 + own) / 2);
    }
    const auto found = kinships_.find(pair_key(a, b));
    return found == kinships_.end() ? std::nullopt : std::optional<double>(found->second);
}

// The kinship of two ordered birds: a bird's with itself is (1 + F) / 2; two
// different birds' is the mean of the younger one's parents' kinship with the
// other. Worked out on a stack of its own, deepest pairs first, each pair once.
double Calculator::kinship(int a, int b) {
    if (const auto known = known_kinship(a, b)) {
        return *known;
    }
    std::vector<std::pair<int, int>> pending{{a, b}};
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        if (known_kinship(x, y)) {
            pending.pop_back();
            continue;
        }
        std::pair<int, int> needed[2];
        int count = 1;
        if (x == y) {
            needed[0] = {nodes_[x].father, nodes_[x].mother};
        } else {
            const int younger = nodes_[x].order > nodes_[y].order ? x : y;
            const int other = younger == x ? y : x;
            needed[0] = {nodes_[younger].father, other};
            needed[1] = {nodes_[younger].mother, other};
            count = 2;
        }
        bool ready = true;
        for (int i = 0; i < count; ++i) {
            if (!known_kinship(needed[i].first, needed[i].second)) {
                pending.push_back(needed[i]);
                ready = false;
            }
        }
        if (!ready) {
            continue;
        }
        if (x == y) {
            nodes_[x].coefficient = *known_kinship(needed[0].first, needed[0].second);
        } else {
            kinships_[pair_key(x, y)] = (*known_kinship(needed[0].first, needed[0].second) +
                                         *known_kinship(needed[1].first, needed[1].second)) /
                                        2;
        }
        pending.pop_back();
    }
    return *known_kinship(a, b);
}

double Calculator::node_coefficient(int node) {
    if (nodes_[node].coefficient < 0) {
        nodes_[node].coefficient = kinship(nodes_[node].father, nodes_[node].mother);
    }
    return nodes_[node].coefficient;
}

// Each common ancestor's share: the kinship's steps are followed forward from
// the father and the mother, halving at each step, until the two lines meet in
// one bird; what arrives there, times (1 + its own F) / 2, is its share. States
// are taken youngest first, so all that reaches one has arrived before it moves on.
std::vector<CommonAncestor> Calculator::common_ancestors(int father, int mother) {
    std::map<std::pair<int, int>, double, std::greater<>> states;
    const auto add = [&](int a, int b, double weight) {
        if (a == NONE || b == NONE) {
            return;
        }
        const int oa = nodes_[a].order;
        const int ob = nodes_[b].order;
        states[{std::max(oa, ob), std::min(oa, ob)}] += weight;
    };
    add(father, mother, 1.0);
    std::map<int, double> met;
    while (!states.empty()) {
        const auto [orders, weight] = *states.begin();
        states.erase(states.begin());
        const int younger = by_order_[static_cast<std::size_t>(orders.first)];
        if (orders.first == orders.second) {
            met[younger] += weight;
            continue;
        }
        const int other = by_order_[static_cast<std::size_t>(orders.second)];
        add(nodes_[younger].father, other, weight / 2);
        add(nodes_[younger].mother, other, weight / 2);
    }
    std::vector<CommonAncestor> ancestors;
    for (const auto& [node, weight] : met) {
        const double own = node_coefficient(node);
        ancestors.push_back({nodes_[node].id, weight * (1 + own) / 2, own});
    }
    std::sort(ancestors.begin(), ancestors.end(), [](const auto& a, const auto& b) {
        return a.contribution != b.contribution ? a.contribution > b.contribution : a.id < b.id;
    });
    return ancestors;
}

Result Calculator::young_of_nodes(int father, int mother) {
    Result result;
    result.coefficient = kinship(father, mother);
    if (result.coefficient > 0) {
        result.common_ancestors = common_ancestors(father, mother);
    }
    for (const int parent : {father, mother}) {
        if (parent == NONE) {
            continue;
        }
        result.generations = std::max(result.generations, nodes_[parent].generations + 1);
        if (!result.repeated_bird) {
            result.repeated_bird = nodes_[parent].repeated;
        }
    }
    return result;
}

Result Calculator::of_bird(std::int64_t bird_id) {
    const int node = node_of(bird_id);
    order_from(node);
    Result result = young_of_nodes(nodes_[node].father, nodes_[node].mother);
    nodes_[node].coefficient = result.coefficient;
    // Also a line cut at the bird itself, which its parents' lines do not show.
    result.repeated_bird = nodes_[node].repeated;
    return result;
}

Result Calculator::of_young(std::optional<std::int64_t> father,
                            std::optional<std::int64_t> mother) {
    const int father_node = father ? node_of(*father) : NONE;
    const int mother_node = mother ? node_of(*mother) : NONE;
    order_from(father_node);
    order_from(mother_node);
    return young_of_nodes(father_node, mother_node);
}

double Calculator::coefficient_of(std::int64_t bird_id) {
    const int node = node_of(bird_id);
    order_from(node);
    return node_coefficient(node);
}

}  // namespace plumaris::inbreeding
