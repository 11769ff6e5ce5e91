#pragma once

#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class ObjectTemplate;
class SceneObject;
}  // namespace engine

namespace rally {

// Puts one random stone on each stone spot of the scene (the objects tagged
// "PuntoInstanciarPiedra") whose ground is off-road and flat enough, with a random size and
// heading.
class GestionadorPiedrasCircuitos : public engine::SceneScript {
  public:
    static constexpr const char* kContenedorPiedras = "ContenedorPiedras";
    static constexpr const char* kTagPuntoPiedra = "PuntoInstanciarPiedra";
    static constexpr float kEscalaMinima = 0.5f;
    static constexpr float kEscalaMaxima = 2.0f;

    int combinacion = 0;
    std::vector<const engine::ObjectTemplate*> array_prefabs_piedras;
    std::vector<engine::SceneObject*> array_puntos_instanciar_piedras;
    engine::SceneObject* contenedor_piedras = nullptr;
    engine::SceneObject* piedra_actual = nullptr;
    engine::Vec3 aux{0.0f};
    float factor_escala = 0.0f;
    engine::RaycastHit hit;

    void OnCreate() override;

  private:
    void IntentarPiedra(const engine::SceneObject& punto);
};

}  // namespace rally
