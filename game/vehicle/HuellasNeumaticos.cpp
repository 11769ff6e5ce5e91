#include "game/vehicle/HuellasNeumaticos.h"

#include "engine/core/SceneObject.h"
#include "engine/render/TrailRenderer.h"

namespace rally {

void HuellasNeumaticos::OnBegin() {
    for (const auto& juego : juegos) {
        for (engine::TrailRenderer* huella : juego) {
            huella->SetEmitting(false);
        }
    }
    marcando = false;
}

void HuellasNeumaticos::Tick() {
    const bool mostrado = emisor != nullptr && emisor->ActiveInHierarchy();
    if (mostrado == marcando || juegos.empty()) {
        return;
    }
    if (mostrado) {
        juego_actual = (juego_actual + 1) % juegos.size();
        for (engine::TrailRenderer* huella : juegos[juego_actual]) {
            huella->Clear();
        }
    }
    Emitir(mostrado);
    marcando = mostrado;
}

void HuellasNeumaticos::Emitir(bool emitir) {
    for (engine::TrailRenderer* huella : juegos[juego_actual]) {
        huella->SetEmitting(emitir);
    }
}

}  // namespace rally
