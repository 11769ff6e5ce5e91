/*
 * Prepares a route point as it is created: it is turned towards its successor, then dropped to the
 * height of the road found by a downward ray.
 */
#include "game/ai/Waypoint.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/names/Nombres.h"

namespace rally {
namespace {

bool EsCarretera(const engine::SceneObject& objeto) {
    return objeto.CompareTag(nombres::kTierra) || objeto.CompareTag(nombres::kAsfalto) ||
           objeto.CompareTag(nombres::kNieve);
}

}  // namespace

void Waypoint::OnCreate() {
    // Without a successor both steps are skipped, so the point also keeps its scene height.
    if (next == nullptr) {
        engine::Log::Warning("Waypoint '" + Object().Name() +
                             "': This waypoint is not connected, you need to set the next "
                             "waypoint!");
        return;
    }
    AlinearWaypoint();
    AjustarASuelo();
}

void Waypoint::AlinearWaypoint() {
    if (next == nullptr) {
        return;
    }
    Object().LookAt(next->Object().Position(), engine::math::Up());
}

void Waypoint::AjustarASuelo() {
    const engine::Vec3 posicion = Object().Position();
    // The ray starts at a fixed height, not at the point, so a point placed below the road still
    // finds it; from 200 it reaches down to -800.
    const engine::Vec3 origen(posicion.x, kAlturaRayoSuelo, posicion.z);
    engine::RaycastHit hit;
    const bool tocado = engine::PhysicsWorld::Of(GetScene())
                            .Raycast(origen, -engine::math::Up(), kLongitudRayoSuelo, hit);
    if (!tocado || hit.object == nullptr || !EsCarretera(*hit.object)) {
        return;
    }
    aux = Object().LocalPosition();
    aux.y = hit.point.y;
    Object().SetLocalPosition(aux);
}

}  // namespace rally
