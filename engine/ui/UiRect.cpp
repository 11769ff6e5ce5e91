/*
 * Computes where a widget lies from its anchors, pivot, offset and size delta. Placement climbs to
 * the nearest ancestor rectangle or root canvas, recursively, and PlaceIn adds this element's own
 * step to the result. This class caches no placement, so each query reflects the parents as they
 * are now and costs a walk up the hierarchy. Point tests run the map backwards, into the element's
 * own units. The scene's UiSystem is told when the element becomes active, inactive or detached.
 */
#include "engine/ui/UiRect.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Refuses a non-finite value with a warning, keeping the old one.
bool Accept(Vec2 value, const SceneObject& object, const char* what) {
    if (math::IsFinite(value)) {
        return true;
    }
    Log::Warning(std::string("widget '") + object.Name() + "': " + what +
                 " is not a finite number; kept");
    return false;
}

// The placement of a box covering the screen, in pixels with y up.
UiPlacement ScreenPlacement() {
    UiPlacement placement;
    placement.bounds = {Vec2(0.0f), Screen::Size()};
    // glm takes the matrix column by column: x is kept, y is negated and then moved down by the
    // height. On a screen 1080 high, (0, 0) maps to (0, 1080) and (0, 1080) to (0, 0).
    placement.to_screen = glm::mat3(1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f,
                                    static_cast<float>(Screen::Height()), 1.0f);
    return placement;
}

}  // namespace

UiRect& UiRect::SetAnchorMin(Vec2 anchor) {
    if (Accept(anchor, Object(), "anchor")) {
        anchor_min_ = anchor;
    }
    return *this;
}

UiRect& UiRect::SetAnchorMax(Vec2 anchor) {
    if (Accept(anchor, Object(), "anchor")) {
        anchor_max_ = anchor;
    }
    return *this;
}

// The two corners are checked separately, so one can be taken while the other is refused.
UiRect& UiRect::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    return SetAnchorMax(max);
}

UiRect& UiRect::SetPivot(Vec2 pivot) {
    if (Accept(pivot, Object(), "pivot")) {
        pivot_ = pivot;
    }
    return *this;
}

UiRect& UiRect::SetAnchoredPosition(Vec2 position) {
    if (Accept(position, Object(), "position")) {
        anchored_position_ = position;
    }
    return *this;
}

UiRect& UiRect::SetSizeDelta(Vec2 size_delta) {
    if (Accept(size_delta, Object(), "size")) {
        size_delta_ = size_delta;
    }
    return *this;
}

UiRect& UiRect::Place(Vec2 anchor, Vec2 anchored_position, Vec2 size) {
    SetAnchor(anchor);
    SetAnchoredPosition(anchored_position);
    return SetSizeDelta(size);
}

// The pivot needs no reset: with no offset and no size delta it lies at the same fraction of both
// boxes, whatever its value. Rotation and scale stay as they are.
UiRect& UiRect::Fill() {
    SetAnchors(Vec2(0.0f), Vec2(1.0f));
    SetAnchoredPosition(Vec2(0.0f));
    return SetSizeDelta(Vec2(0.0f));
}

float UiRect::Rotation() const {
    return Object().LocalEulerAngles().z;
}

void UiRect::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::Warning("widget '" + Object().Name() + "': rotation is not a finite number; kept");
        return;
    }
    Vec3 angles = Object().LocalEulerAngles();
    angles.z = degrees;
    Object().SetLocalEulerAngles(angles);
}

Vec2 UiRect::Scale() const {
    const Vec3& scale = Object().LocalScale();
    return {scale.x, scale.y};
}

void UiRect::SetScale(Vec2 scale) {
    if (Accept(scale, Object(), "scale")) {
        Object().SetLocalScale({scale.x, scale.y, Object().LocalScale().z});
    }
}

Vec2 UiRect::AnchorSpan() const {
    return (anchor_max_ - anchor_min_) * ParentPlacement().bounds.Size();
}

// In the parent's units, before the element's own scale.
Vec2 UiRect::Size() const {
    return AnchorSpan() + size_delta_;
}

void UiRect::SetSize(Vec2 size) {
    if (Accept(size, Object(), "size")) {
        // The inverse of Size(): in a parent 400 wide, anchors at 0.25 and 0.75 span 200, so a
        // width of 150 stores a delta of -50. The size follows the parent from then on unless the
        // anchors coincide.
        size_delta_ = size - AnchorSpan();
    }
}

void UiRect::SetWidth(float width) {
    SetSize({width, Height()});
}

void UiRect::SetHeight(float height) {
    SetSize({Width(), height});
}

// In a 400 by 300 parent whose box starts at (0, 0), an element with anchors and pivot at 0.5,
// position (10, 0) and size delta (100, 50) has its pivot at (210, 150) and bounds from (-50, -25)
// to (50, 25).
UiPlacement UiRect::PlaceIn(const UiPlacement& parent) const {
    const Vec2 parent_size = parent.bounds.Size();
    const Vec2 corner_min = parent.bounds.min + anchor_min_ * parent_size;
    const Vec2 corner_max = parent.bounds.min + anchor_max_ * parent_size;
    const Vec2 size = (corner_max - corner_min) + size_delta_;
    const Vec2 pivot_point = corner_min + (corner_max - corner_min) * pivot_ + anchored_position_;

    // The object's rotation and scale seen from the front: its x and y axes on the screen plane.
    const glm::mat3 turn = glm::mat3_cast(Object().LocalRotation());
    const Vec3& scale = Object().LocalScale();
    // The columns are the x axis, the y axis and the pivot's position in the parent. The depth
    // parts of the axes are dropped, so a tilt about x or y only flattens the widget.
    const glm::mat3 local(turn[0][0] * scale.x, turn[0][1] * scale.x, 0.0f, turn[1][0] * scale.y,
                          turn[1][1] * scale.y, 0.0f, pivot_point.x, pivot_point.y, 1.0f);
    UiPlacement placement;
    // Measured from the pivot, so the pivot is the local origin and stays put under rotation and
    // scale.
    placement.bounds = {-pivot_ * size, (Vec2(1.0f) - pivot_) * size};
    // The local step applies first, then the parent's map; swapping the factors would turn the
    // element about the wrong point.
    placement.to_screen = parent.to_screen * local;
    return placement;
}

// On each ancestor a root canvas is asked before a rectangle, because the same object may have
// both. Ancestors with neither are passed over, so their rotation and scale do not count. With
// nothing found, the screen itself is the parent, one unit per pixel.
UiPlacement UiRect::ParentPlacement() const {
    for (const SceneObject* above = Object().Parent(); above != nullptr; above = above->Parent()) {
        if (const Canvas* canvas = above->GetComponent<Canvas>(); canvas && canvas->IsRoot()) {
            return canvas->RootPlacement();
        }
        if (const UiRect* rect = above->GetComponent<UiRect>()) {
            return rect->Placement();
        }
    }
    return ScreenPlacement();
}

UiPlacement UiRect::Placement() const {
    // On a root canvas's own object the canvas decides the placement, and the anchors here are not
    // used.
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsRoot()) {
        return canvas->RootPlacement();
    }
    return PlaceIn(ParentPlacement());
}

std::array<Vec2, 4> UiRect::ScreenCorners() const {
    const UiPlacement placement = Placement();
    const UiBounds& b = placement.bounds;
    // Bounds have y up, so max.y is the top edge on an unrotated widget.
    return {placement.ToScreen({b.min.x, b.max.y}), placement.ToScreen({b.max.x, b.max.y}),
            placement.ToScreen({b.max.x, b.min.y}), placement.ToScreen({b.min.x, b.min.y})};
}

Vec2 UiRect::ScreenCenter() const {
    const UiPlacement placement = Placement();
    return placement.ToScreen(placement.bounds.Center());
}

bool UiRect::ContainsScreenPoint(Vec2 point) const {
    return Contains(Placement(), point);
}

bool UiRect::Contains(const UiPlacement& placement, Vec2 screen_point) {
    // A map that flattens the box, such as a scale of 0 on one axis, has no inverse, so the
    // element contains no point. The finite check is separate because a NaN would pass the
    // comparison.
    const float det = glm::determinant(placement.to_screen);
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) {
        return false;
    }
    // Testing in local units makes the check exact for rotated and scaled widgets; points on the
    // edge count as inside.
    const glm::vec3 local = glm::inverse(placement.to_screen) * glm::vec3(screen_point, 1.0f);
    return placement.bounds.Contains({local.x, local.y});
}

// Starts at the element's own object, unlike ParentPlacement, and passes over canvases that are
// not roots.
Canvas* UiRect::GetCanvas() const {
    for (const SceneObject* at = &Object(); at != nullptr; at = at->Parent()) {
        if (Canvas* canvas = at->GetComponent<Canvas>(); canvas && canvas->IsRoot()) {
            return canvas;
        }
    }
    return nullptr;
}

void UiRect::OnActiveChanged(bool active) {
    if (active) {
        // Activation goes through System, while the removals use FindSystem and do nothing when it
        // returns null.
        GetScene().System<UiSystem>().AddRect(*this);
    } else if (UiSystem* system = GetScene().FindSystem<UiSystem>()) {
        system->RemoveRect(*this, true);
    }
}

void UiRect::OnDetached() {
    if (UiSystem* system = GetScene().FindSystem<UiSystem>()) {
        system->RemoveRect(*this, false);
    }
}

}  // namespace engine
