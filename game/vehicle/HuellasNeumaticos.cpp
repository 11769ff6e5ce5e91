/*
 * Compares once a frame whether the emitter is active with whether marks are being laid, and
 * touches the trails only when the two differ. A jump first forces the laying state to off, so if
 * the emitter is still shown the same frame starts the next set.
 */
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
    const engine::Vec3 aqui = Object().Position();
    // A car put back on the road mid-slide starts fresh marks instead of drawing a streak from
    // where it was.
    if (marcando && glm::length(aqui - ultima_posicion) > kSaltoMaximo) {
        Emitir(false);
        marcando = false;
    }
    ultima_posicion = aqui;
    if (mostrado == marcando || juegos.empty()) {
        return;
    }
    if (mostrado) {
        // With three sets, index 2 wraps to 0. The reused set is cleared before it emits, so its
        // old marks do not join the new ones.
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
