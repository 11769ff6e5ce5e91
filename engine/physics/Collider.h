#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class btCollisionShape;

namespace engine {

class BodyProxy;
class ColliderProxy;
class PhysicsWorld;
class RigidBody;
class WorldState;

// A collision shape on a scene object, sized by the object's scale. With a RigidBody on its
// object or an ancestor the collider is part of that body's shape (the nearest body wins);
// otherwise it is static and follows its object when a script moves it. A trigger collider is
// a volume: nothing bounces off it and rays pass through it, and the scripts of its object get
// OnVolumeEntered once each time another collider enters it. Deactivating the object takes the
// collider out of the world; activating it puts it back.
class Collider : public Component {
  public:
    ~Collider() override;

    // A disabled collider is out of the world, as if its object were inactive.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // Offset of the shape from its object's origin, in the object's own (scaled) units.
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);

    // The body this collider moves with; null for a static collider or a trigger, or while the
    // collider is out of the world.
    RigidBody* AttachedBody() const;
    bool InWorld() const { return world_ != nullptr; }

  protected:
    Collider();

    // The shape in the collider's own frame, for an object of this world scale; null (with a
    // log line) when the description cannot make a shape.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
    // Where the shape's origin lies from Center(), in world units at this scale.
    virtual Vec3 ShapeOffset(const Vec3& scale) const;
    // Triangle meshes and height fields only stand still: a body leaves them out.
    virtual bool CanMove() const { return true; }
    // Subclasses call this when their description changes.
    void ShapeChanged();

    void OnActiveChanged(bool active) override;
    void OnDetached() override;

  private:
    friend class BodyProxy;
    friend class ColliderProxy;
    friend class ContactTracker;
    friend class ShapePlacement;
    friend class WorldState;

    std::uint64_t id_;
    bool enabled_ = true;
    bool trigger_ = false;
    Vec3 center_{0.0f};
    PhysicsWorld* world_ = nullptr;
    ColliderProxy* standalone_ = nullptr;
    BodyProxy* body_ = nullptr;
    bool pending_ = false;
};

}  // namespace engine
