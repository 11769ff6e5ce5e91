#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class SceneObject;
}

namespace rally {

// A level designers' aid that stands a scenery element on the ground; in the running game it
// only makes sure the element's collider is on, then switches itself off.
class PosicionadorAlturaElementoEditor : public engine::SceneScript {
  public:
    engine::SceneObject* colider = nullptr;

    void OnCreate() override;
    // Puts the element's local height at the off-road ground below it, if there is some.
    void PosicionarElemento();
    void ActivarColider();
    void DesactivarColider();

  private:
    void ColiderActivo(bool activo);
};

}  // namespace rally
