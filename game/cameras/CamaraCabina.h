#pragma once

#include <array>

#include "engine/core/SceneScript.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace rally {

// A camera that, while its object is active, sits on one of the two cockpit points of the
// player's car ("ObjetivoCamaraCabina_0" and "_1"). It switches itself off as the race starts;
// the race offers the chase camera's views instead.
class CamaraCabina : public engine::SceneScript {
  public:
    static constexpr std::array<const char*, 2> kNombresObjetivos = {"ObjetivoCamaraCabina_0",
                                                                     "ObjetivoCamaraCabina_1"};

    std::array<engine::SceneObject*, 2> array_objetivos{};
    engine::SceneObject* objetivo_actual = nullptr;
    // The camera on the same object.
    engine::Camera* esta_camara = nullptr;

    void OnBegin() override;
    void LateTick() override;

    // Makes point `n` (0 or 1) the current one; other numbers are ignored.
    void CambiarPosicion(int n);
};

}  // namespace rally
