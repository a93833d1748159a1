#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/app_context.h"

namespace plumaris::bench {

// The --scale 10 demo aviary the benchmarks read, opened as the program opens
// its database, with its first species current. Generated once into a
// temporary folder that goes away with the object, or, when the environment
// names PLUMARIS_BENCH_AVIARY, kept at that path and reused by later runs.
class BenchAviary {
  public:
    BenchAviary();
    ~BenchAviary();
    BenchAviary(const BenchAviary&) = delete;
    BenchAviary& operator=(const BenchAviary&) = delete;

    AppContext& context() { return *context_; }
    std::int64_t species() const { return species_; }

  private:
    std::filesystem::path temporary_dir_;
    std::unique_ptr<AppContext> context_;
    std::int64_t species_ = 0;
};

}  // namespace plumaris::bench
