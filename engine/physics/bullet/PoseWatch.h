#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {

class SceneObject;

// Tells cheaply whether an object may have moved since it was last remembered: it keeps the local
// transform of the object and of each of its ancestors and compares them, which costs far less
// than working the world pose out again for every static collider at every step.
class PoseWatch {
  public:
    void Remember(const SceneObject& object);
    bool Changed(const SceneObject& object) const;

  private:
    struct Link {
        const SceneObject* object;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Link> chain_;
};

}  // namespace engine
