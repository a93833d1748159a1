#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_context.h"

namespace plumaris::bench {

// A new, empty folder of the system's temporary directory for one benchmark of
// this run, "plumaris_bench_<name>_" and characters that make it unique: runs of
// the same benchmark at once, from one build tree or two, never share (or remove)
// each other's files. The caller removes it at the end.
std::filesystem::path bench_temp_dir(const std::string& name);

// A demo aviary database of the given scale, generated once into the build
// tree's benchmark cache (a scale-10 aviary takes minutes to write) and reused by
// later runs; at scale 10, the file PLUMARIS_BENCH_AVIARY names when it is set.
// Benchmarks work on copies, never on the cached file itself.
std::filesystem::path cached_demo_database(int scale);

// A copy of the cached database at `target`, replacing any file there.
void copy_demo_database(int scale, const std::filesystem::path& target);

// The shapes of register the whole-register paths are measured on: the scale-10
// demo aviary, the same kept as another program keeps it (`plumaris_demo
// --legacy`), and the register at the height of the breeding season
// (`plumaris_demo --season`, cached beside the demo aviary).
enum class RegisterShape { demo, legacy, season };
inline constexpr RegisterShape REGISTER_SHAPES[] = {RegisterShape::demo, RegisterShape::legacy,
                                                    RegisterShape::season};
// The benchmark's label for it.
const char* shape_label(RegisterShape shape);
// A copy of that register at `target`, replacing any file there, not yet opened
// by the program.
void copy_register(RegisterShape shape, const std::filesystem::path& target);

// A program directory of its own (removed at the end) holding a copy of a
// register (the scale-10 demo aviary unless said), opened as the program opens
// it, with one species current: the first (lowest id) or the largest by birds.
class SpeciesCopy {
  public:
    enum class Species { first, largest };
    explicit SpeciesCopy(const std::string& name, Species species = Species::largest,
                         RegisterShape shape = RegisterShape::demo);
    ~SpeciesCopy();
    SpeciesCopy(const SpeciesCopy&) = delete;
    SpeciesCopy& operator=(const SpeciesCopy&) = delete;

    AppContext& context() { return *context_; }
    std::int64_t species() const { return species_; }
    // The year in which the species has the most money entries.
    int busiest_year();

  private:
    std::filesystem::path dir_;
    std::unique_ptr<AppContext> context_;
    std::int64_t species_ = 0;
};

}  // namespace plumaris::bench
