/*
 * Keeps colour channels finite and between 0 and 1.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float Channel(float value, float fallback) {
    // Clamping would let NaN through, so a value that is not finite leaves the channel as it was.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : fallback;
}
}  // namespace

void Graphic::SetColor(const Color& color) {
    color_ = {Channel(color.r, color_.r), Channel(color.g, color_.g), Channel(color.b, color_.b),
              Channel(color.a, color_.a)};
}

void Graphic::SetAlpha(float alpha) {
    color_.a = Channel(alpha, color_.a);
}

}  // namespace engine
