#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class SceneObject;
}

namespace rally {

class CarSmoothFollow;

// Steps the view through the chase camera's three views, which differ in distance and height
// (behind and above, far and high, close and low), and the cockpit camera, one step per press of
// the view button. Every race starts in view 0, the chase view.
class CambioCamara : public engine::SceneScript {
  public:
    // The object under this one that carries the chase camera's picture.
    static constexpr const char* kNombreImagenExterior = "Camara";
    static constexpr int kNumeroVistasExteriores = 3;
    static constexpr int kVistaCabina = kNumeroVistasExteriores;
    static constexpr int kNumeroVistas = kNumeroVistasExteriores + 1;

    int estado_camara = 0;
    CarSmoothFollow* script_camara_exterior = nullptr;
    engine::SceneObject* camara_exterior = nullptr;
    engine::SceneObject* camara_cabina = nullptr;
    engine::SceneObject* imagen_exterior = nullptr;

    void OnCreate() override;

    void BotonCambiarSiguienteVistaCamara();
    int GetEstadoCamara() const { return estado_camara; }

    // Distance behind and height above the car's camera point of chase view `estado` (0 to 2).
    static float DistanciaVista(int estado);
    static float AlturaVista(int estado);

  private:
    void MostrarCabina(bool cabina);
    void AplicarVista();
};

}  // namespace rally
