#pragma once

#include <filesystem>

namespace plumaris::bench {

// A demo aviary database of the given scale, generated once into the build
// tree's benchmark cache (a scale-10 aviary takes minutes to write) and reused by
// later runs; at scale 10, the file PLUMARIS_BENCH_AVIARY names when it is set.
// Benchmarks work on copies, never on the cached file itself.
std::filesystem::path cached_demo_database(int scale);

// A copy of the cached database at `target`, replacing any file there.
void copy_demo_database(int scale, const std::filesystem::path& target);

}  // namespace plumaris::bench
