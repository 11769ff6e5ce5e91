#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/ObjectPose.h"

namespace engine {

class Collider;

// Where a collider's shape sits, given its object's pose.
class ShapePlacement {
  public:
    static btTransform WorldTransform(const Collider& collider, const ObjectPose& pose);
};

}  // namespace engine
