#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiDrawList;

// Something a widget draws in its rectangle (an image, a text): colour with opacity, an enabled
// switch (a disabled graphic is neither drawn nor hit) and whether pointers hit it.
class Graphic : public Component {
  public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color);
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // A hit target takes pointers on its rectangle and hides what lies below from them.
    bool RaycastTarget() const { return raycast_target_; }
    void SetRaycastTarget(bool target) { raycast_target_ = target; }

    // Appends the quads of this graphic at `placement`, its colour multiplied by `tint`.
    virtual void Draw(const UiPlacement& placement, const Color& tint, UiDrawList& out) const = 0;

  protected:
    explicit Graphic(bool raycast_target) : raycast_target_(raycast_target) {}

  private:
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    bool enabled_ = true;
    bool raycast_target_;
};

}  // namespace engine
