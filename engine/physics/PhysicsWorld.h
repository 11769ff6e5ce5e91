#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Clock;
class Collider;
class RigidBody;
class Scene;
class WheelCollider;
class WorldState;

// The physics of one scene, created on first use: gravity 9.81 m/s² down the y axis, stepped at
// the clock's fixed step right after every script's PhysicsTick. Each step moves the bodies,
// writes their poses to their objects, then calls OnVolumeEntered and OnImpact on the scripts
// concerned. The same inputs give the same motion.
class PhysicsWorld : public SceneSystem {
  public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t Layer(int layer) { return 1u << (layer & 31); }

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of `scene` (created on first use).
    static PhysicsWorld& Of(Scene& scene);

    Vec3 Gravity() const;

    // The nearest collider on a layer in `layer_mask` along the ray; trigger volumes and
    // colliders the ray starts inside are not hit. False (and `hit` untouched) when nothing is
    // within `max_distance`.
    bool Raycast(const Vec3& origin, const Vec3& direction, float max_distance, RaycastHit& hit,
                 std::uint32_t layer_mask = kAllLayers);
    // Every collider the ray meets, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                       float max_distance, std::uint32_t layer_mask = kAllLayers);

    // How far the current frame lies between the last step and the next, 0 to 1.
    float InterpolationFraction() const;

    void FrameBegin() override;
    void FixedStep(float dt) override;
    void FrameEnd() override;

  private:
    friend class Collider;
    friend class RigidBody;
    friend class WheelCollider;

    WorldState& State() { return *state_; }

    const Clock& clock_;
    std::unique_ptr<WorldState> state_;
    // Simulated time against the clock's scaled time: what is left over is the part of a step
    // that the frame has gone into.
    double stepped_time_ = 0.0;
    bool clock_synced_ = false;
    float fixed_dt_ = 0.02f;
};

}  // namespace engine
