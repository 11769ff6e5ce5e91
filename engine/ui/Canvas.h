#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root of a screen's user interface: its object's descendants with a UiRect are laid out in
// canvas units over the whole window and drawn after the cameras, canvas by canvas in sort order
// and within a canvas in hierarchy order. Scaled with the screen size, the canvas is as many units
// as the reference resolution along the matched side (width, height or a blend of the two).
// A canvas below another canvas is part of that one and is not a root of its own.
class Canvas : public Component {
  public:
    CanvasScaleMode ScaleMode() const { return mode_; }
    void SetScaleMode(CanvasScaleMode mode) { mode_ = mode; }
    Vec2 ReferenceResolution() const { return reference_; }
    // Sides below one unit are refused with a warning.
    void SetReferenceResolution(Vec2 resolution);
    // 0 matches the width, 1 the height; in between blends them.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // Window pixels per unit with a constant pixel size.
    float ConstantScale() const { return constant_scale_; }
    void SetConstantScale(float scale);
    int SortOrder() const { return sort_order_; }
    void SetSortOrder(int order) { sort_order_ = order; }
    // A canvas that takes all input while it shows (a form, an advert over the game): pointers,
    // bound keys and the keyboard selection reach only its widgets and those of canvases above
    // it, so the screen below cannot be worked through it.
    bool BlocksInputBelow() const { return blocks_input_below_; }
    void SetBlocksInputBelow(bool blocks) { blocks_input_below_ = blocks; }

    // Window pixels per canvas unit for the current screen size.
    float ScaleFactor() const;
    // The canvas's size in its own units.
    Vec2 Size() const;
    bool IsRoot() const;
    UiPlacement RootPlacement() const;

  protected:
    void OnActiveChanged(bool active) override;
    void OnDetached() override;

  private:
    CanvasScaleMode mode_ = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 reference_{1920.0f, 1080.0f};
    float match_ = 0.0f;
    float constant_scale_ = 1.0f;
    int sort_order_ = 0;
    bool blocks_input_below_ = false;
};

}  // namespace engine
