#pragma once

#include <vector>

#include "engine/physics/bullet/FilteredRayCallback.h"

namespace engine {

// Every hit that passes the filter, in the order Bullet finds them.
class AllHitsRayCallback : public FilteredRayCallback {
  public:
    struct Hit {
        float fraction;
        btVector3 normal;
        Collider* collider;
    };

    using FilteredRayCallback::FilteredRayCallback;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normal_in_world_space) override;

    const std::vector<Hit>& Hits() const { return hits_; }

  private:
    std::vector<Hit> hits_;
};

}  // namespace engine
