#include "game/vehicle/SistemaVoltearCoche.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

namespace rally {

void SistemaVoltearCoche::OnBegin() {
    player = GetScene().FindWithTag("Player");
    if (player != nullptr) {
        posicion_correcta = player->Position();
        rotacion_correcta = player->Rotation();
    }
}

void SistemaVoltearCoche::RecuperarPosicionCorrecta() {
    if (player == nullptr) {
        return;
    }
    // The car stops where it is put back; its spin is left as it was.
    if (auto* cuerpo = player->GetComponent<engine::RigidBody>()) {
        cuerpo->Teleport(posicion_correcta, rotacion_correcta);
    } else {
        player->SetPositionAndRotation(posicion_correcta, rotacion_correcta);
    }
}

}  // namespace rally
