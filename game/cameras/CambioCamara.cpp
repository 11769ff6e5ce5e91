#include "game/cameras/CambioCamara.h"

#include <array>

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/cameras/CarSmoothFollow.h"

namespace rally {
namespace {
constexpr std::array<float, CambioCamara::kNumeroVistas> kDistancias = {4.5f, 4.5f, 5.0f};
constexpr std::array<float, CambioCamara::kNumeroVistas> kAlturas = {0.5f, 0.8f, 0.5f};

size_t Vista(int estado) {
    return estado >= 0 && estado < CambioCamara::kNumeroVistas ? static_cast<size_t>(estado) : 0;
}
}  // namespace

float CambioCamara::DistanciaVista(int estado) {
    return kDistancias[Vista(estado)];
}

float CambioCamara::AlturaVista(int estado) {
    return kAlturas[Vista(estado)];
}

void CambioCamara::OnCreate() {
    camara_exterior = GetScene().FindIncludingInactive(kNombreCamaraExterior);
    if (camara_exterior != nullptr) {
        camara_exterior->SetActive(true);
        script_camara_exterior = camara_exterior->GetComponent<CarSmoothFollow>();
    }
    estado_camara = 0;
    AplicarVista();
}

void CambioCamara::BotonCambiarSiguienteVistaCamara() {
    engine::AudioListener::SetVolume(0.0f);
    estado_camara = estado_camara >= kNumeroVistas - 1 ? 0 : estado_camara + 1;
    AplicarVista();
    if (estado_camara == 1 && camara_exterior != nullptr) {
        camara_exterior->SetActive(true);
    }
    engine::AudioListener::SetVolume(1.0f);
}

void CambioCamara::AplicarVista() {
    if (script_camara_exterior != nullptr) {
        script_camara_exterior->distancia = DistanciaVista(estado_camara);
        script_camara_exterior->altura = AlturaVista(estado_camara);
    }
}

}  // namespace rally
