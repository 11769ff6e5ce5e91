#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class SceneObject;
}

namespace rally {

class CarSmoothFollow;

// Steps the chase camera through three views that differ in distance and height, one step per
// press of the view button. Every race starts in view 0.
class CambioCamara : public engine::SceneScript {
  public:
    static constexpr const char* kNombreCamaraExterior = "CamaraExterior";
    static constexpr int kNumeroVistas = 3;

    int estado_camara = 0;
    CarSmoothFollow* script_camara_exterior = nullptr;
    engine::SceneObject* camara_exterior = nullptr;

    void OnCreate() override;

    void BotonCambiarSiguienteVistaCamara();
    int GetEstadoCamara() const { return estado_camara; }

    // Distance behind and height above the car of view `estado` (0 to 2).
    static float DistanciaVista(int estado);
    static float AlturaVista(int estado);

  private:
    void AplicarVista();
};

}  // namespace rally
