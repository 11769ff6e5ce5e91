/*
 * Keeps a trail as a list of ageing points, oldest first, and turns it into ribbon points on
 * request. Simulate ages the list, drops expired points from the front and moves the last point
 * with the object; BuildRibbon only reads the result, so it can run for several cameras between
 * steps.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

// An infinity gives the fallback too, not the nearer limit.
float Sane(float value, float fallback, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

Color Mix(const Color& a, const Color& b, float t) {
    return {math::Lerp(a.r, b.r, t), math::Lerp(a.g, b.g, t), math::Lerp(a.b, b.b, t),
            math::Lerp(a.a, b.a, t)};
}

}  // namespace

TrailRenderer::TrailRenderer() : TrailRenderer(Settings{}) {}

TrailRenderer::TrailRenderer(Settings settings) {
    SetSettings(std::move(settings));
}

void TrailRenderer::SetSettings(Settings s) {
    // The lower limit keeps the lifetime above zero, because BuildRibbon divides by it.
    s.time = Sane(s.time, 1.0f, 0.01f, 1e4f);
    s.start_width = Sane(s.start_width, 0.3f, 0.0f, 1e4f);
    s.end_width = Sane(s.end_width, 0.0f, 0.0f, 1e4f);
    s.min_vertex_distance = Sane(s.min_vertex_distance, 0.1f, 0.001f, 1e4f);
    settings_ = std::move(s);
}

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::OnActiveChanged(bool active) {
    RenderComponent::OnActiveChanged(active);
    Clear();
}

void TrailRenderer::Simulate(float dt) {
    if (!std::isfinite(dt) || dt < 0.0f) {
        return;
    }
    for (Point& p : points_) {
        p.age += dt;
    }
    // The oldest points are at the front.
    const auto expired = std::find_if(points_.begin(), points_.end(),
                                      [this](const Point& p) { return p.age < settings_.time; });
    // Ages never rise towards the back, so the first live point ends the expired run: with a time
    // of 1, ages 1.2, 1.0 and 0.4 leave only the last.
    points_.erase(points_.begin(), expired);
    if (!emitting_) {
        return;
    }
    Point head;
    head.position = Object().Position();
    head.up = Object().Up();
    // The newest point rides on the object; once it is far enough from the point before it, it
    // stays there and a new one starts riding.
    if (points_.empty()) {
        points_.push_back(head);
    }
    // A lone point, just laid or left when its anchor expired, becomes the anchor. From here on
    // there are at least two points, which the index below relies on.
    if (points_.size() == 1) {
        points_.push_back(head);
        return;
    }
    points_.back() = head;
    const Point& anchor = points_[points_.size() - 2];
    // One step lays at most one point, however far the object went. The push may move the storage,
    // so anchor must not be used after it.
    if (glm::length(head.position - anchor.position) >= settings_.min_vertex_distance) {
        points_.push_back(head);
    }
}

void TrailRenderer::BuildRibbon(const Vec3& camera_position, std::vector<RibbonPoint>& out) const {
    out.clear();
    const size_t count = points_.size();
    for (size_t i = 0; i < count; ++i) {
        const Point& p = points_[i];
        // The clamp matters when SetSettings has shortened the lifetime since the last Simulate.
        const float t = math::Clamp01(p.age / settings_.time);
        RibbonPoint r;
        r.position = p.position;
        if (settings_.alignment == TrailAlignment::View) {
            const Vec3 to_camera = camera_position - p.position;
            const float length = glm::length(to_camera);
            // A camera right on the point gives no direction to divide out, so the stored up axis
            // stands in.
            r.normal = length > 1e-6f ? to_camera / length : p.up;
        } else {
            r.normal = p.up;
        }
        r.width = math::Lerp(settings_.start_width, settings_.end_width, t);
        r.color = Mix(settings_.start_color, settings_.end_color, t);
        // Spaced by index, not by length: three points get 0, 0.5 and 1. A single point would
        // divide zero by zero.
        r.v = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        out.push_back(r);
    }
}

void TrailRenderer::Enter(RenderWorld& world) {
    world.Add(*this);
}

void TrailRenderer::Leave(RenderWorld& world) {
    world.Remove(*this);
}

}  // namespace engine
