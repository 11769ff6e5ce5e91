#pragma once

#include "engine/math/Math.h"
#include "engine/render/RenderComponent.h"

namespace engine {

// The sun: a directional light shining along its object's forward (+z) axis. The first active
// light of a scene lights it.
class Light : public RenderComponent {
  public:
    const Color& GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Intensity() const { return intensity_; }
    // Negative or non-finite intensities are refused with a warning.
    void SetIntensity(float intensity);
    // Whether the light casts shadows. The renderer draws blob shadows only, so this is kept as
    // the scene's wish and changes nothing on screen.
    bool Shadows() const { return shadows_; }
    void SetShadows(bool shadows) { shadows_ = shadows; }
    // The direction the light travels, in the world.
    Vec3 Direction() const;

  protected:
    void Enter(RenderWorld& world) override;
    void Leave(RenderWorld& world) override;

  private:
    Color color_{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity_ = 1.0f;
    bool shadows_ = false;
};

}  // namespace engine
