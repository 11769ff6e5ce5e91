#include "game/cameras/CambioCamara.h"

#include <array>

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/cameras/CarSmoothFollow.h"
#include "game/names/Nombres.h"

namespace rally {
namespace {
// The chase view sits high enough over the roof to show the road ahead; the far one looks down
// on the car and the bends beyond; the close one sits low behind the bumper.
constexpr std::array<float, CambioCamara::kNumeroVistasExteriores> kDistancias = {5.5f, 8.5f, 4.0f};
constexpr std::array<float, CambioCamara::kNumeroVistasExteriores> kAlturas = {1.5f, 3.2f, 0.9f};

size_t Vista(int estado) {
    return estado >= 0 && estado < CambioCamara::kNumeroVistasExteriores
               ? static_cast<size_t>(estado)
               : 0;
}
}  // namespace

float CambioCamara::DistanciaVista(int estado) {
    return kDistancias[Vista(estado)];
}

float CambioCamara::AlturaVista(int estado) {
    return kAlturas[Vista(estado)];
}

void CambioCamara::OnCreate() {
    camara_exterior = GetScene().FindIncludingInactive(nombres::kCamaraExterior);
    if (camara_exterior != nullptr) {
        camara_exterior->SetActive(true);
        script_camara_exterior = camara_exterior->GetComponent<CarSmoothFollow>();
    }
    camara_cabina = GetScene().FindIncludingInactive(nombres::kCamaraCabina);
    imagen_exterior = Object().FindDescendant(kNombreImagenExterior);
    estado_camara = 0;
    AplicarVista();
}

void CambioCamara::BotonCambiarSiguienteVistaCamara() {
    engine::AudioListener::SetVolume(0.0f);
    estado_camara = estado_camara >= kNumeroVistas - 1 ? 0 : estado_camara + 1;
    MostrarCabina(estado_camara == kVistaCabina);
    AplicarVista();
    if (estado_camara == 1 && camara_exterior != nullptr) {
        camara_exterior->SetActive(true);
    }
    engine::AudioListener::SetVolume(1.0f);
}

void CambioCamara::MostrarCabina(bool cabina) {
    // The cockpit camera switched itself off as the race began; the chase camera keeps following
    // the car meanwhile, but shows nothing.
    if (camara_cabina == nullptr) {
        return;
    }
    camara_cabina->SetActive(cabina);
    if (imagen_exterior != nullptr) {
        imagen_exterior->SetActive(!cabina);
    }
}

void CambioCamara::AplicarVista() {
    const bool cabina = estado_camara == kVistaCabina && camara_cabina != nullptr;
    if (script_camara_exterior != nullptr && !cabina) {
        script_camara_exterior->distancia = DistanciaVista(estado_camara);
        script_camara_exterior->altura = AlturaVista(estado_camara);
    }
}

}  // namespace rally
