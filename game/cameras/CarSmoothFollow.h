#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class SceneObject;
}

namespace rally {

// The chase camera on the object named "CamaraExterior". Only the member that the race logic
// writes is here; the following itself comes with the cameras.
class CarSmoothFollow : public engine::SceneScript {
  public:
    // The point the camera follows; none leaves the camera where it is.
    engine::SceneObject* target = nullptr;

    void SetTarget(engine::SceneObject* t) { target = t; }
};

}  // namespace rally
