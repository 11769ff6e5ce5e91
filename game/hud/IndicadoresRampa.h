#pragma once

#include <memory>

#include "engine/core/SceneScript.h"

namespace engine {
class Material;
}

namespace rally {

// Scrolls the arrows painted on a ramp sign: the material's texture runs along its vertical
// axis at `scrollSpeed` texture units per second of game time, endlessly.
class IndicadoresRampa : public engine::SceneScript {
  public:
    float scrollSpeed = 0.5f;
    std::shared_ptr<engine::Material> mat;
    float offset = 0.0f;

    void Tick() override;
};

}  // namespace rally
