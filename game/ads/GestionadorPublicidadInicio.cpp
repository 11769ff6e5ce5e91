/*
 * Instantiates the two advertising templates at the origin without rotation, the video one first,
 * and names each new object; a template left null is skipped silently.
 */
#include "game/ads/GestionadorPublicidadInicio.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"

namespace rally {
namespace {

void Crear(engine::Scene& scene, const engine::ObjectTemplate* plantilla, const char* nombre) {
    if (plantilla == nullptr) {
        return;
    }
    scene.Instantiate(*plantilla, engine::Vec3{0.0f}, engine::math::Identity()).SetName(nombre);
}

}  // namespace

void GestionadorPublicidadInicio::OnCreate() {
    Crear(GetScene(), ad_video, kNombreAdVideo);
    Crear(GetScene(), ad_manager, kNombreAdManager);
}

}  // namespace rally
