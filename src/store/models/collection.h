#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plumaris {

// A species register (a row of `collections`; only these columns are carried).
struct Collection {
    std::optional<std::int64_t> id;
    std::string name;
    std::string created_at;
};

}  // namespace plumaris
