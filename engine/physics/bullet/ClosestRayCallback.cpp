/*
 * Keeps the nearest accepted hit, shrinking the ray's reach with each one.
 */
#include "engine/physics/bullet/ClosestRayCallback.h"

namespace engine {

btScalar ClosestRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                             bool normal_in_world_space) {
    Collider* collider = Accept(result);
    // Returning the unchanged fraction rejects a hit without shortening the ray: after 0.4, a hit
    // at 0.7 changes nothing.
    if (collider == nullptr || result.m_hitFraction > m_closestHitFraction) {
        return m_closestHitFraction;
    }
    collider_ = collider;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal_ = WorldNormal(result, normal_in_world_space);
    return m_closestHitFraction;
}

}  // namespace engine
