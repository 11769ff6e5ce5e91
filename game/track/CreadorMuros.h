#pragma once

#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class ObjectTemplate;
class SceneObject;
}  // namespace engine

namespace rally {

// Builds a closed ring of barrier walls through the children of its object (the corner points,
// in child order, the last joined back to the first) and hangs a row of roadside signs on every
// segment long enough for one. The walls become children of the container.
class CreadorMuros : public engine::SceneScript {
  public:
    static constexpr const char* kRutaMuro = "CreacionAutomaticaMuros/MuroPrefab";
    static constexpr const char* kRutaLetrero20 =
        "CreacionAutomaticaMuros/Letreros/LineaLetreros_20";
    static constexpr const char* kRutaLetrero70 =
        "CreacionAutomaticaMuros/Letreros/LineaLetreros_70";
    static constexpr const char* kRutaLetrero200 =
        "CreacionAutomaticaMuros/Letreros/LineaLetreros_200";
    // A sign row needs 10 m more wall than its nominal length.
    static constexpr float kLongitudLetrero20 = 30.0f;
    static constexpr float kLongitudLetrero70 = 80.0f;
    static constexpr float kLongitudLetrero200 = 210.0f;
    // Signs stand this far to the wall's local +x side, in its own units.
    static constexpr float kDesplazamientoLetrero = 2.0f;

    const engine::ObjectTemplate* prefab_muro = nullptr;
    const engine::ObjectTemplate* prefab_letrero_20 = nullptr;
    const engine::ObjectTemplate* prefab_letrero_70 = nullptr;
    const engine::ObjectTemplate* prefab_letrero_200 = nullptr;
    float altura_muro = 1.1f;
    engine::SceneObject* contenedor_puntos = nullptr;
    std::vector<engine::SceneObject*> array_puntos;
    engine::Vec3 vector_distancia_puntos{0.0f};
    engine::Vec3 punto_medio{0.0f};
    engine::SceneObject* muro = nullptr;
    engine::SceneObject* letrero = nullptr;
    bool muro_exterior = false;

    void OnBegin() override;

    // The sign row for a wall of `longitud` metres: null below 30 m.
    const engine::ObjectTemplate* LetreroSegunLongitud(float longitud) const;

  private:
    void CrearMuro(engine::SceneObject& desde, engine::SceneObject& hasta);
};

}  // namespace rally
