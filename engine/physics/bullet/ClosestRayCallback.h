/*
 * Holds the result of one ray test: Bullet feeds it candidate hits, and the accessors are read
 * once the test is done.
 */
#pragma once

#include "engine/physics/bullet/FilteredRayCallback.h"

namespace engine {

// The nearest hit that passes the filter.
class ClosestRayCallback : public FilteredRayCallback {
  public:
    using FilteredRayCallback::FilteredRayCallback;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normal_in_world_space) override;

    bool Found() const { return collider_ != nullptr; }
    // Stays at 1, the ray's full length, when nothing was hit; check Found() first.
    float Fraction() const { return m_closestHitFraction; }
    const btVector3& Normal() const { return normal_; }
    Collider* HitCollider() const { return collider_; }
    const btCollisionObject* HitObject() const { return m_collisionObject; }

  private:
    Collider* collider_ = nullptr;
    btVector3 normal_{0, 1, 0};
};

}  // namespace engine
