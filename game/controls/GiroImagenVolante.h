#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class UiRect;
}

namespace rally {

// Turns the steering-wheel image while one of its halves is held. The image only turns away
// from centre on the side being held; the driving controller centres it with Resetear() when
// the side changes or the wheel is let go. It is a display only: the steering comes from the
// two halves.
class GiroImagenVolante : public engine::SceneScript {
  public:
    static constexpr float kVelocidadGiro = 150.0f;  // degrees per second

    engine::UiRect* rect = nullptr;
    bool giro_derecha = false;
    bool giro_izquierda = false;
    // Largest rotation each way, degrees; set in the scene.
    int angulo_maximo = 90;
    // Current rotation, degrees; negative is to the right (clockwise).
    float aux_z = 0.0f;

    void OnCreate() override;
    void Tick() override;

    void SetGiroDerecha(bool b) { giro_derecha = b; }
    void SetGiroIzquierda(bool b) { giro_izquierda = b; }
    void Resetear();
    // The image's rotation as the user interface reports it, 0 to 360 degrees.
    float GetAngulo() const;
};

}  // namespace rally
