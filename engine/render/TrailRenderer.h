#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class Texture;

// How a trail's ribbon is turned.
enum class TrailAlignment {
    // Faces the camera (smoke, dust, light streaks).
    View,
    // Lies flat across the object's up axis as it was when each point was laid (skid marks).
    Flat,
};

// A ribbon left behind by its object: a point is laid each time the object has moved far
// enough, and each point fades out `time` seconds after it was laid, narrowing and changing
// colour on the way. The trail is kept in game time, also in a headless run; deactivating the
// object clears it.
class TrailRenderer : public RenderComponent {
  public:
    struct Settings {
        // Seconds a point lives.
        float time = 1.0f;
        float start_width = 0.3f;
        float end_width = 0.0f;
        Color start_color{1.0f, 1.0f, 1.0f, 1.0f};
        Color end_color{1.0f, 1.0f, 1.0f, 0.0f};
        // Metres the object moves before a new point is laid.
        float min_vertex_distance = 0.1f;
        TrailAlignment alignment = TrailAlignment::View;
        bool additive = false;
        std::shared_ptr<const Texture> texture;
    };
    struct Point {
        Vec3 position{0.0f};
        Vec3 up{0.0f, 1.0f, 0.0f};
        float age = 0.0f;
    };

    TrailRenderer();
    explicit TrailRenderer(Settings settings);

    const Settings& GetSettings() const { return settings_; }
    void SetSettings(Settings settings);
    // While not emitting, no point is laid and the trail fades away.
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    void Clear();

    void Simulate(float dt);

    // Oldest first; the last point follows the object.
    const std::vector<Point>& Points() const { return points_; }
    // The ribbon as seen from `camera_position`, oldest point first, into `out` (cleared).
    void BuildRibbon(const Vec3& camera_position, std::vector<RibbonPoint>& out) const;

  protected:
    void OnActiveChanged(bool active) override;
    void Enter(RenderWorld& world) override;
    void Leave(RenderWorld& world) override;

  private:
    Settings settings_;
    std::vector<Point> points_;
    bool emitting_ = true;
};

}  // namespace engine
