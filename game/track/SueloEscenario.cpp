/*
 * Sorts ground by exact tag and casts the shared downward ray. A tag in neither group fails both
 * tests, so EsBase is not the opposite of EsCarretera.
 */
#include "game/track/SueloEscenario.h"

#include "engine/physics/PhysicsWorld.h"

namespace rally::suelo_escenario {

bool EsCarretera(std::string_view tag) {
    return tag == kAsfalto || tag == kTierra || tag == kNieve;
}

bool EsBase(std::string_view tag) {
    return tag == kBaseTierra || tag == kBaseNieve;
}

// Covers heights from 200 down to -800.
bool RayoAbajo(engine::Scene& scene, float x, float z, engine::RaycastHit& hit) {
    return engine::PhysicsWorld::Of(scene).Raycast({x, kAlturaRayo, z}, {0.0f, -1.0f, 0.0f},
                                                   kLongitudRayo, hit);
}

}  // namespace rally::suelo_escenario
