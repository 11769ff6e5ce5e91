/*
 * Draws all random numbers from one shared 64-bit Mersenne Twister, seeded from the system's
 * random device until Seed replaces its state.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

float Random::Range(float low, float high) {
    if (high < low) {
        return Range(high, low);
    }
    // Drawing on a closed grid so both ends can come out.
    constexpr std::uint64_t kSteps = 1u << 24;
    // The bounds are inclusive, so t can be exactly 1; with low 2 and high 4, the draw 1 << 23
    // gives 3.
    std::uniform_int_distribution<std::uint64_t> step(0, kSteps);
    const double t = static_cast<double>(step(Generator())) / static_cast<double>(kSteps);
    return static_cast<float>(low + (high - low) * t);
}

int Random::Range(int low, int high) {
    if (high <= low) {
        return low;
    }
    // Also inclusive, hence high - 1: Range(0, 3) picks 0, 1 or 2.
    std::uniform_int_distribution<int> pick(low, high - 1);
    return pick(Generator());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
