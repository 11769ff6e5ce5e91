#pragma once

#include <string>

#include "engine/core/SceneScript.h"

namespace engine {
class SceneObject;
}

namespace rally {

// Keeps its object above the object tagged `TagObjetivo` (a car), in the horizontal plane at
// its own height, turning with the car's heading when `activar_rotacion` is set: the minimap's
// camera and the cars' markers on it.
class ObjetoMiniMap : public engine::SceneScript {
  public:
    std::string TagObjetivo;
    bool activar_rotacion = false;
    engine::SceneObject* Target = nullptr;
    bool SeguirObjetivo = false;

    void OnBegin() override;
    void Tick() override;

  private:
    void Seguir(bool girar);
};

}  // namespace rally
