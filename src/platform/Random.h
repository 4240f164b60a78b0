#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The one shared random generator of the game.
class Random {
  public:
    explicit Random(uint32_t seed = std::random_device{}()) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

  private:
    std::mt19937 engine_;
};

}  // namespace platform
