#pragma once

#include "engine/core/SceneScript.h"
#include "game/names/Nombres.h"

namespace engine {
class SceneObject;
}

namespace rally {

class ControlCamaraAcelerometro;

// The on-screen controls of the race scene, on the object named "GameLogic", and the switch
// between the three control schemes: 0 buttons, 1 steering wheel, 2 tilt. The scheme is saved,
// so a new race starts with the last one chosen.
class Controles : public engine::SceneScript {
  public:
    // Set in the scene: each control carries a LogicaBoton, the wheel a GiroImagenVolante.
    engine::SceneObject* boton_acelerador = nullptr;
    engine::SceneObject* boton_frenar = nullptr;
    engine::SceneObject* boton_derecha = nullptr;
    engine::SceneObject* boton_izquierda = nullptr;
    engine::SceneObject* volante = nullptr;
    engine::SceneObject* boton_derecha_volante = nullptr;
    engine::SceneObject* boton_izquierda_volante = nullptr;
    ControlCamaraAcelerometro* script_camara_acelerometro = nullptr;

    void OnCreate() override;

    // Saves scheme `c`, tells the tilting camera and shows the scheme's controls. A number other
    // than 0, 1 or 2 is saved (the car then steers by tilt) but leaves the controls as they are.
    void ActualizarControles(EsquemaControl c);

    engine::SceneObject* GetBotonAcelerador() const { return boton_acelerador; }
    engine::SceneObject* GetBotonFreno() const { return boton_frenar; }
    engine::SceneObject* GetBotonDerecha() const { return boton_derecha; }
    engine::SceneObject* GetBotonIzquierda() const { return boton_izquierda; }
    engine::SceneObject* GetVolante() const { return volante; }
    engine::SceneObject* GetBotonDerechaVolante() const { return boton_derecha_volante; }
    engine::SceneObject* GetBotonIzquierdaVolante() const { return boton_izquierda_volante; }

  private:
    void MostrarControles(bool pedales, bool botones, bool volante_visible);
};

}  // namespace rally
