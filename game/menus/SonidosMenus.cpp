/*
 * Finds a sound by its object's name and reads its length; a missing object becomes null and then
 * 0 seconds, so the two calls chain without a check.
 */
#include "game/menus/SonidosMenus.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace rally {

engine::AudioSource* SonidosMenus::Buscar(const engine::Scene& escena, std::string_view nombre) {
    engine::SceneObject* objeto = escena.Find(nombre);
    return objeto != nullptr ? objeto->GetComponent<engine::AudioSource>() : nullptr;
}

float SonidosMenus::Duracion(const engine::AudioSource* sonido) {
    return sonido != nullptr ? sonido->ClipLength() : 0.0f;
}

}  // namespace rally
