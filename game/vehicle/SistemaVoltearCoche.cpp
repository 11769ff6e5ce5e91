#include "game/vehicle/SistemaVoltearCoche.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace rally {

void SistemaVoltearCoche::OnBegin() {
    player = GetScene().FindWithTag("Player");
    if (player != nullptr) {
        posicion_correcta = player->Position();
        rotacion_correcta = player->Rotation();
    }
}

void SistemaVoltearCoche::RecuperarPosicionCorrecta() {
    if (player != nullptr) {
        player->SetPositionAndRotation(posicion_correcta, rotacion_correcta);
    }
}

}  // namespace rally
