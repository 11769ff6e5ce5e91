#pragma once

#include <cstdint>

#include <btBulletCollisionCommon.h>

namespace engine {

class Collider;

// What every ray of the game skips: trigger volumes, colliders on layers outside the mask,
// objects on their way out, and (for a wheel's ray) the wheel's own body.
class FilteredRayCallback : public btCollisionWorld::RayResultCallback {
  public:
    FilteredRayCallback(std::uint32_t layer_mask, const btCollisionObject* ignore);

    bool needsCollision(btBroadphaseProxy* proxy) const override;

  protected:
    // The collider behind a hit when the filter lets it through, else null.
    Collider* Accept(const btCollisionWorld::LocalRayResult& result) const;
    static btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& result,
                                 bool normal_in_world_space);

  private:
    bool OnMaskedLayer(const Collider& collider) const;

    std::uint32_t layer_mask_;
    const btCollisionObject* ignore_;
};

}  // namespace engine
