/*
 * Sets layers by walking the objects that exist at the moment of the call, so a car must be
 * complete before it comes here.
 */
#include "content/cars/CapasCoches.h"

#include "engine/core/SceneObject.h"

namespace content {
namespace {

void EnCapa(engine::SceneObject& objeto, int capa) {
    objeto.SetLayer(capa);
    for (engine::SceneObject* hijo : objeto.Children()) {
        EnCapa(*hijo, capa);
    }
}

}  // namespace

void PonerCocheEnCapas(engine::SceneObject& coche) {
    EnCapa(coche, kLayerCarroceriaCoches);
    // Must come second: the pass above also put the wheels on the body layer.
    for (const char* ruedas : {"WheelColliders", "Ruedas"}) {
        if (engine::SceneObject* hijo = coche.FindChild(ruedas)) {
            EnCapa(*hijo, kLayerRuedasCoches);
        }
    }
}

}  // namespace content
