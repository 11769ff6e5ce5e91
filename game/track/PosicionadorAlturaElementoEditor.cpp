/*
 * Switches the element's collider on at creation and then disables the script; placing the element
 * on the ground is a separate call. Both collider methods go through ColiderActivo, which does
 * nothing when the object or its Collider is absent.
 */
#include "game/track/PosicionadorAlturaElementoEditor.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/track/SueloEscenario.h"

namespace rally {

void PosicionadorAlturaElementoEditor::OnCreate() {
    ActivarColider();
    SetEnabled(false);
}

void PosicionadorAlturaElementoEditor::ColiderActivo(bool activo) {
    if (colider == nullptr) {
        return;
    }
    if (auto* collider = colider->GetComponent<engine::Collider>()) {
        collider->SetEnabled(activo);
    }
}

void PosicionadorAlturaElementoEditor::ActivarColider() {
    ColiderActivo(true);
}

void PosicionadorAlturaElementoEditor::DesactivarColider() {
    ColiderActivo(false);
}

void PosicionadorAlturaElementoEditor::PosicionarElemento() {
    const engine::Vec3 p = Object().Position();
    engine::RaycastHit hit;
    if (suelo_escenario::RayoAbajo(GetScene(), p.x, p.z, hit) && hit.object != nullptr &&
        suelo_escenario::EsBase(hit.object->Tag())) {
        engine::Vec3 local = Object().LocalPosition();
        // The ray gives a world height but it is stored as a local one, so the two match only if
        // the parents add no height, tilt or scale.
        local.y = hit.point.y;
        Object().SetLocalPosition(local);
    }
}

}  // namespace rally
