#include "game/track/SueloEscenario.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/names/Nombres.h"

namespace rally::suelo_escenario {

bool EsCarretera(std::string_view tag) {
    return tag == nombres::kAsfalto || tag == nombres::kTierra || tag == nombres::kNieve;
}

bool EsBase(std::string_view tag) {
    return tag == nombres::kBaseTierra || tag == nombres::kBaseNieve;
}

bool RayoAbajo(engine::Scene& scene, float x, float z, engine::RaycastHit& hit) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    const engine::Vec3 origen{x, kAlturaRayo, z};
    const engine::Vec3 abajo{0.0f, -1.0f, 0.0f};
    if (!world.Raycast(origen, abajo, kLongitudRayo, hit)) {
        return false;
    }
    if (hit.body == nullptr) {
        return true;
    }
    // A car on the grid stands on the road: the ray goes on through anything that moves and
    // meets the ground under it.
    for (const engine::RaycastHit& suelo : world.RaycastAll(origen, abajo, kLongitudRayo)) {
        if (suelo.body == nullptr) {
            hit = suelo;
            return true;
        }
    }
    return false;
}

}  // namespace rally::suelo_escenario
