#pragma once

#include <cstdint>

namespace engine {

// The game's random numbers: unseeded (different on every run) until Seed() makes a run
// reproducible.
class Random {
  public:
    static void Seed(std::uint64_t seed);
    // Uniform in [low, high], both ends included.
    static float Range(float low, float high);
    // Uniform in [low, high): the upper end is excluded; returns low when high <= low.
    static int Range(int low, int high);
    // Uniform in [0, 1].
    static float Value();
};

}  // namespace engine
