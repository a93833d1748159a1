#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace plumaris::demo {

// Draws from the standard Mersenne Twister, whose output the standard fixes, with
// our own reductions (the library's distributions differ between implementations),
// so one seed gives the same aviary everywhere.
class Random {
  public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    // A whole number from low to high, both included.
    int between(int low, int high) {
        const auto span = static_cast<std::uint32_t>(high - low + 1);
        return low + static_cast<int>(engine_() % span);
    }
    double real(double low, double high) {
        return low + (high - low) * (static_cast<double>(engine_()) / 4294967296.0);
    }
    bool chance(double probability) { return real(0.0, 1.0) < probability; }
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }

  private:
    std::mt19937 engine_;
};

}  // namespace plumaris::demo
