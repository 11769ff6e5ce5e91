#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class SceneObject;
}

namespace rally {

// The on-screen controls of the race scene, on the object named "GameLogic", and the switch
// between the three control schemes: 0 buttons, 1 steering wheel, 2 tilt. Only the switch and
// the controls it shows are here; the rest of the touch input comes with the player's car.
class Controles : public engine::SceneScript {
  public:
    engine::SceneObject* boton_acelerador = nullptr;
    engine::SceneObject* boton_frenar = nullptr;
    engine::SceneObject* boton_derecha = nullptr;
    engine::SceneObject* boton_izquierda = nullptr;
    engine::SceneObject* volante = nullptr;
    engine::SceneObject* boton_derecha_volante = nullptr;
    engine::SceneObject* boton_izquierda_volante = nullptr;

    // Saves scheme `c` and shows its controls. A number other than 0, 1 or 2 is saved (the car
    // then steers by tilt) but leaves the controls as they are.
    void ActualizarControles(int c);

  private:
    void MostrarControles(bool pedales, bool botones, bool volante_visible);
};

}  // namespace rally
