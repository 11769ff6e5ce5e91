#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

enum class FillMethod { Horizontal, Vertical };

// A picture stretched over its rectangle, or a plain colour without one. A fill amount below 1
// shows only that share of it, from the left (horizontal) or from the bottom (vertical).
class Image : public Graphic {
  public:
    Image() : Graphic(true) {}

    const Texture* GetTexture() const { return texture_.get(); }
    void SetTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }
    float FillAmount() const { return fill_amount_; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return fill_method_; }
    void SetFillMethod(FillMethod method) { fill_method_ = method; }

    void Draw(const UiPlacement& placement, const Color& tint, UiDrawList& out) const override;

  private:
    std::shared_ptr<const Texture> texture_;
    float fill_amount_ = 1.0f;
    FillMethod fill_method_ = FillMethod::Horizontal;
};

}  // namespace engine
