#include "game/race/TriggerLimitador.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/vehicle/SistemaVoltearCoche.h"

namespace rally {
namespace {
// A car's colliders may sit on child objects; the car is the object of the body they move with.
const engine::SceneObject& ObjetoQueEntra(const engine::Collider& other) {
    const engine::RigidBody* cuerpo = other.AttachedBody();
    return cuerpo != nullptr ? cuerpo->Object() : other.Object();
}
}  // namespace

void TriggerLimitador::OnBegin() {
    engine::SceneObject* gamelogic = GetScene().Find(nombres::kGameLogic);
    script_sistema_voltear_coche =
        gamelogic != nullptr ? gamelogic->GetComponent<SistemaVoltearCoche>() : nullptr;
}

void TriggerLimitador::OnVolumeEntered(engine::Collider& other) {
    if (ObjetoQueEntra(other).CompareTag(nombres::kTagPlayer) &&
        script_sistema_voltear_coche != nullptr) {
        script_sistema_voltear_coche->BotonVoltearCoche();
    }
}

}  // namespace rally
