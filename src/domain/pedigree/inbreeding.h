#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "store/models/parent_links.h"

// The inbreeding coefficient by Wright's path method, over every recorded
// ancestor whatever species it is stored in:
//
//   F = sum over the common ancestors A of the father and the mother, and over
//       each pair of lines from the father and from the mother up to A that
//       share no bird but A, of (1/2)^(n1 + n2 + 1) * (1 + F_A)
//
// where n1 and n2 count the generations of the two lines and F_A is A's own
// coefficient. The sum is taken through the parents' kinship, which adds up
// exactly those lines one generation at a time, always stepping from the younger
// of the two birds, so the work grows with the pairs of ancestors rather than
// with the lines through them; each ancestor's own coefficient and each pair's
// kinship are worked out once. A bird found among its own ancestors (bad data)
// stops the line there and is named in the result.
namespace plumaris::inbreeding {

// An ancestor found on both sides, with its share of the coefficient.
struct CommonAncestor {
    std::int64_t id = 0;
    double contribution = 0;
    double own_coefficient = 0;
};

struct Result {
    // 0 to 1.
    double coefficient = 0;
    // The longest recorded line of ancestors, in generations (0: no parent known).
    int generations = 0;
    // Largest share first, then by id.
    std::vector<CommonAncestor> common_ancestors;
    // A bird found among its own ancestors: the pedigree is inconsistent and was
    // followed only up to that bird.
    std::optional<std::int64_t> repeated_bird;
};

class Calculator {
  public:
    explicit Calculator(ParentMap parents);

    // The bird's own coefficient: that of the young of its recorded parents.
    Result of_bird(std::int64_t bird_id);
    // The coefficient the young of this father and mother would have.
    Result of_young(std::optional<std::int64_t> father, std::optional<std::int64_t> mother);
    // Only the value of a bird's coefficient, for many birds at once: what was
    // worked out for one bird serves the next.
    double coefficient_of(std::int64_t bird_id);

  private:
    static constexpr int NONE = -1;
    struct Node {
        std::int64_t id = 0;
        int father = NONE;  // node indexes, once the node is ordered
        int mother = NONE;
        int order = NONE;  // every ancestor's order is below its descendants'
        int generations = 0;
        std::optional<std::int64_t> repeated;
        double coefficient = -1;  // below 0: not worked out yet
        bool on_line = false;     // on the line being ordered
    };

    int node_of(std::int64_t bird_id);
    // Orders the node and its ancestors, cutting any line that returns to a bird
    // already on it.
    void order_from(int node);
    int parent_node(int node, bool father);
    double kinship(int a, int b);
    std::optional<double> known_kinship(int a, int b) const;
    std::uint64_t pair_key(int a, int b) const;
    double node_coefficient(int node);
    std::vector<CommonAncestor> common_ancestors(int father, int mother);
    Result young_of_nodes(int father, int mother);

    ParentMap parents_;
    std::vector<Node> nodes_;
    std::unordered_map<std::int64_t, int> index_;
    std::vector<int> by_order_;  // node index by order
    std::unordered_map<std::uint64_t, double> kinships_;
};

}  // namespace plumaris::inbreeding
