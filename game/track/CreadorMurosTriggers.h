#pragma once

#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class ObjectTemplate;
class SceneObject;
}  // namespace engine

namespace rally {

// Builds an open chain of tall trigger volumes through the children of its object (the points,
// in child order): one volume between each point and the next, none back to the first.
class CreadorMurosTriggers : public engine::SceneScript {
  public:
    static constexpr const char* kRutaMuroTrigger = "CreacionAutomaticaMuros/MuroTriggerPrefab";

    const engine::ObjectTemplate* prefab_muro_trigger = nullptr;
    std::vector<engine::SceneObject*> array_puntos;
    engine::SceneObject* contenedor_puntos = nullptr;
    engine::Vec3 vector_distancia_puntos{0.0f};
    engine::Vec3 punto_medio{0.0f};
    engine::SceneObject* muro = nullptr;
    float altura_muro_trigger = 10.0f;
    float anchura_muro_trigger = 5.0f;

    void OnBegin() override;
};

}  // namespace rally
