#pragma once

#include <array>
#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;

// An axis-aligned box in a rectangle's own units, relative to its pivot, y up.
struct UiBounds {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

// Where a rectangle is: its box and the map from its own units to window pixels (origin at the
// top left, y down).
struct UiPlacement {
    UiBounds bounds;
    glm::mat3 to_screen{1.0f};

    Vec2 ToScreen(Vec2 local) const {
        const glm::vec3 p = to_screen * glm::vec3(local, 1.0f);
        return {p.x, p.y};
    }
    // Window pixels per unit of the rectangle's own (the length of its x axis on the screen).
    float PixelsPerUnit() const { return glm::length(glm::vec2(to_screen[0])); }
};

// The placement of a user-interface element inside its parent's rectangle, in canvas units (y up):
// anchors (fractions of the parent's box that the element's corners follow), a pivot (the point,
// as a fraction of the element's own box, that its anchored position places and that it turns and
// scales about), the anchored position (offset of the pivot from the anchors) and the size delta
// (size beyond the span of the anchors). Rotation about the screen normal and scale are the
// object's own local rotation (z) and local scale (x, y). The parent is the nearest ancestor with
// a rectangle, or the canvas.
class UiRect : public Component {
  public:
    Vec2 AnchorMin() const { return anchor_min_; }
    Vec2 AnchorMax() const { return anchor_max_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchored_position_; }
    Vec2 SizeDelta() const { return size_delta_; }
    UiRect& SetAnchorMin(Vec2 anchor);
    UiRect& SetAnchorMax(Vec2 anchor);
    UiRect& SetAnchors(Vec2 min, Vec2 max);
    // Both anchors at one point: the size delta is then the size.
    UiRect& SetAnchor(Vec2 anchor) { return SetAnchors(anchor, anchor); }
    UiRect& SetPivot(Vec2 pivot);
    UiRect& SetAnchoredPosition(Vec2 position);
    UiRect& SetSizeDelta(Vec2 size_delta);
    // One anchor point, the anchored position and the size in one go.
    UiRect& Place(Vec2 anchor, Vec2 anchored_position, Vec2 size);
    // Covers the parent's whole box.
    UiRect& Fill();

    // Degrees about the screen normal in [0, 360), counter-clockwise; the object's other two
    // angles stay as they are.
    float Rotation() const;
    void SetRotation(float degrees);
    Vec2 Scale() const;
    void SetScale(Vec2 scale);

    // Size in canvas units; setting it keeps the anchors and changes the size delta.
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    void SetSize(Vec2 size);
    void SetWidth(float width);
    void SetHeight(float height);

    // Where the element is now (from its parents, the canvas and the screen size).
    UiPlacement Placement() const;
    UiPlacement PlaceIn(const UiPlacement& parent) const;
    // Window pixels: top-left, top-right, bottom-right, bottom-left of the box as drawn.
    std::array<Vec2, 4> ScreenCorners() const;
    Vec2 ScreenCenter() const;
    bool ContainsScreenPoint(Vec2 point) const;
    static bool Contains(const UiPlacement& placement, Vec2 screen_point);

    // The root canvas this element is drawn on, null when there is none above it.
    Canvas* GetCanvas() const;

  protected:
    void OnActiveChanged(bool active) override;
    void OnDetached() override;

  private:
    UiPlacement ParentPlacement() const;
    Vec2 AnchorSpan() const;

    Vec2 anchor_min_{0.5f};
    Vec2 anchor_max_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchored_position_{0.0f};
    Vec2 size_delta_{100.0f};
};

}  // namespace engine
