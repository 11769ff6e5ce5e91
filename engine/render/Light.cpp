/*
 * Checks a light's intensity, takes its direction from the object's forward axis, and adds the
 * light to or removes it from a render world.
 */
#include "engine/render/Light.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Light::SetIntensity(float intensity) {
    // NaN compares false with zero, so the finite test is what stops it; the old intensity stays.
    if (!std::isfinite(intensity) || intensity < 0.0f) {
        Log::Warning("light: intensity " + std::to_string(intensity) + " refused");
        return;
    }
    intensity_ = intensity;
}

Vec3 Light::Direction() const {
    return Object().Forward();
}

void Light::Enter(RenderWorld& world) {
    world.Add(*this);
}

void Light::Leave(RenderWorld& world) {
    world.Remove(*this);
}

}  // namespace engine
