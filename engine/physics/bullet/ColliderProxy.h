#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/bullet/ObjectPose.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;

namespace engine {

class Collider;

// A collider that stands in the world on its own: a static collider, or a trigger volume (which
// follows its object even when the object rides on a body).
class ColliderProxy {
  public:
    // `carrier_id` names the body a trigger rides on (0 for none), so that the trigger does not
    // report its own car.
    ColliderProxy(Collider& collider, btCollisionWorld& world, std::uint64_t carrier_id);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    Collider& Component() const { return collider_; }
    bool IsTrigger() const { return trigger_; }
    std::uint64_t CarrierId() const { return carrier_id_; }
    // Null when the collider's description made no shape.
    btCollisionObject* Object() const { return object_.get(); }

    // Follows the object if it moved or changed scale since the last call.
    void Sync();

  private:
    void Build(const ObjectPose& pose);
    void Place(const ObjectPose& pose);

    Collider& collider_;
    btCollisionWorld& world_;
    std::uint64_t carrier_id_;
    bool trigger_;
    ObjectPose pose_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
};

}  // namespace engine
