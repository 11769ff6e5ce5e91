#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

class btCollisionObject;
class btDispatcher;
class btPersistentManifold;

namespace engine {

class BodyProxy;
class Collider;
class ColliderProxy;
class RigidBody;
class SceneObject;

// Turns Bullet's contact manifolds into the game's events: a body (or a static collider and a
// body) starting to touch, and a collider entering a trigger volume. A pair reports once when it
// starts and again only after it has come apart.
//
// Bullet's narrow phase runs at the start of a step, so manifolds describe the poses the step
// started from. A body that moves further in one step than its own thickness could jump over a
// thin volume between two steps; such a body is also swept from its start pose to its end pose
// against the volumes near its path.
class ContactTracker {
  public:
    struct Side {
        Collider* collider = nullptr;
        RigidBody* body = nullptr;
    };
    struct ImpactEvent {
        Side a;
        Side b;
        Vec3 point{0.0f};
        Vec3 normal_towards_a{0.0f};
        float relative_speed = 0.0f;
    };
    struct VolumeEvent {
        Collider* volume = nullptr;
        Collider* other = nullptr;
    };

    void Update(btDispatcher& dispatcher, const std::vector<std::unique_ptr<BodyProxy>>& bodies,
                const std::vector<std::unique_ptr<ColliderProxy>>& standalone);
    const std::vector<ImpactEvent>& Impacts() const { return impacts_; }
    const std::vector<VolumeEvent>& Volumes() const { return volumes_; }
    // A part left the world: its pairs are dropped, so it reports afresh when it comes back.
    void Forget(std::uint64_t id);

    using Key = std::pair<std::uint64_t, std::uint64_t>;

  private:
    struct Touch {
        Key key;
        ImpactEvent event;
    };
    struct Overlap {
        Key key;
        VolumeEvent event;
    };

    static std::uint64_t IdOf(const btCollisionObject& object);
    void TrackVolume(const btPersistentManifold& manifold, const ColliderProxy& volume,
                     bool volume_is_first);
    void TrackTouch(const btPersistentManifold& manifold);
    void SweepFastBodies(const std::vector<std::unique_ptr<BodyProxy>>& bodies,
                         const std::vector<std::unique_ptr<ColliderProxy>>& standalone);
    void SweepBody(BodyProxy& body, const ColliderProxy& volume);
    void FinishVolumes();
    void FinishTouches();

    std::vector<Key> touching_;     // sorted
    std::vector<Key> overlapping_;  // sorted
    std::vector<Key> touch_kept_;
    std::vector<Touch> touch_started_;
    std::vector<Key> overlap_kept_;
    std::vector<Overlap> overlap_started_;
    std::vector<ImpactEvent> impacts_;
    std::vector<VolumeEvent> volumes_;
};

}  // namespace engine
