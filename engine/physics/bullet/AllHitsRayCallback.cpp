/*
 * Collects each ray hit that Accept passes, with its world normal and its fraction of the ray.
 */
#include "engine/physics/bullet/AllHitsRayCallback.h"

namespace engine {

btScalar AllHitsRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                             bool normal_in_world_space) {
    if (Collider* collider = Accept(result)) {
        hits_.push_back(
            {result.m_hitFraction, WorldNormal(result, normal_in_world_space), collider});
    }
    // Returning the unchanged limit keeps the ray at full length; returning the hit's fraction
    // would cut off farther hits.
    return m_closestHitFraction;
}

}  // namespace engine
