#pragma once

#include <memory>

#include "engine/core/SceneSystem.h"
#include "engine/math/Math.h"

namespace engine {

class Scene;
class Texture;

enum class FogMode {
    // Fog factor exp(-density × distance).
    Exponential,
    // exp(-(density × distance)²).
    ExponentialSquared,
    // Rises from none at the start distance to full at the end distance.
    Linear,
};

// The scene's look around its objects: fog, ambient light and sky.
class RenderSettings : public SceneSystem {
  public:
    // A sky is a gradient from the ground colour below the horizon through the horizon colour
    // to the top colour overhead, or, with a texture, a picture wrapped round the camera
    // (longitude across, the top of the picture overhead), tinted.
    struct Sky {
        Color top{0.25f, 0.45f, 0.8f, 1.0f};
        Color horizon{0.7f, 0.8f, 0.9f, 1.0f};
        Color ground{0.35f, 0.33f, 0.3f, 1.0f};
        std::shared_ptr<const Texture> texture;
        Color tint{1.0f, 1.0f, 1.0f, 1.0f};
        // The share of a gradient sky that clouds cover, 0 (clear) to 1 (overcast); they take
        // the sun's light.
        float clouds = 0.0f;
    };

    explicit RenderSettings(Scene& scene);

    bool FogEnabled() const { return fog_enabled_; }
    void SetFogEnabled(bool enabled) { fog_enabled_ = enabled; }
    FogMode GetFogMode() const { return fog_mode_; }
    void SetFogMode(FogMode mode) { fog_mode_ = mode; }
    const Color& FogColor() const { return fog_color_; }
    void SetFogColor(Color color) { fog_color_ = color; }
    float FogDensity() const { return fog_density_; }
    // Negative or non-finite densities are refused with a warning.
    void SetFogDensity(float density);
    float FogStart() const { return fog_start_; }
    float FogEnd() const { return fog_end_; }
    void SetFogDistances(float start, float end);
    // How much of a surface's own colour is left at `distance` metres: 1 clear, 0 all fog.
    float FogFactor(float distance) const;

    const Color& AmbientColor() const { return ambient_; }
    void SetAmbientColor(Color color) { ambient_ = color; }

    const Sky& GetSky() const { return sky_; }
    void SetSky(Sky sky) { sky_ = std::move(sky); }

  private:
    bool fog_enabled_ = false;
    FogMode fog_mode_ = FogMode::Exponential;
    Color fog_color_{0.6f, 0.65f, 0.7f, 1.0f};
    float fog_density_ = 0.01f;
    float fog_start_ = 0.0f;
    float fog_end_ = 300.0f;
    Color ambient_{0.4f, 0.42f, 0.46f, 1.0f};
    Sky sky_;
};

}  // namespace engine
