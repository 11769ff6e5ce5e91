/*
 * Maps canvas units to window pixels and registers the canvas with the UiSystem while its object
 * is active. Size and RootPlacement both build on ScaleFactor, which reads the current screen
 * size, so a window resize needs no update here. The setters keep the old value when given one
 * that the divisions and logarithms could not take.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::SetReferenceResolution(Vec2 resolution) {
    // The comparison is negated so that NaN, which fails it, is refused as well.
    if (!(resolution.x >= 1.0f && resolution.y >= 1.0f) || !std::isfinite(resolution.x) ||
        !std::isfinite(resolution.y)) {
        Log::Warning("canvas '" + Object().Name() + "': reference resolution refused; kept");
        return;
    }
    reference_ = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    if (std::isfinite(match)) {
        match_ = std::clamp(match, 0.0f, 1.0f);
    }
}

void Canvas::SetConstantScale(float scale) {
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        Log::Warning("canvas '" + Object().Name() + "': scale refused; kept");
        return;
    }
    constant_scale_ = scale;
}

float Canvas::ScaleFactor() const {
    if (mode_ == CanvasScaleMode::ConstantPixelSize) {
        return constant_scale_;
    }
    // Blending in log space keeps a screen twice as wide and half as high at scale 1 for 0.5.
    const Vec2 screen = Screen::Size();
    // For a 3840x1080 screen and a 1920x1080 reference the logs are 1 and 0; a match of 0.5 blends
    // them to 0.5, a scale of about 1.41.
    const float by_width = std::log2(screen.x / reference_.x);
    const float by_height = std::log2(screen.y / reference_.y);
    return std::exp2(by_width + (by_height - by_width) * match_);
}

Vec2 Canvas::Size() const {
    return Screen::Size() / ScaleFactor();
}

bool Canvas::IsRoot() const {
    for (const SceneObject* above = Object().Parent(); above != nullptr; above = above->Parent()) {
        if (above->GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

UiPlacement Canvas::RootPlacement() const {
    const float scale = ScaleFactor();
    const Vec2 screen = Screen::Size();
    const Vec2 half = Size() * 0.5f;
    UiPlacement placement;
    placement.bounds = {-half, half};
    // Column by column: scale x, flip y because window y grows downwards, then move the origin to
    // the screen's centre. At scale 2 in a 1920x1080 window, (100, 50) lands on (1160, 440).
    placement.to_screen =
        glm::mat3(scale, 0.0f, 0.0f, 0.0f, -scale, 0.0f, screen.x * 0.5f, screen.y * 0.5f, 1.0f);
    return placement;
}

void Canvas::OnActiveChanged(bool active) {
    if (active) {
        GetScene().System<UiSystem>().AddCanvas(*this);
    } else if (UiSystem* system = GetScene().FindSystem<UiSystem>()) {
        system->RemoveCanvas(*this);
    }
}

void Canvas::OnDetached() {
    if (UiSystem* system = GetScene().FindSystem<UiSystem>()) {
        system->RemoveCanvas(*this);
    }
}

}  // namespace engine
