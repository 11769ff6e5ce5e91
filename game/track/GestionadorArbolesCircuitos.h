#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class ObjectTemplate;
class Scene;
class SceneObject;
}  // namespace engine

namespace rally {

// Scatters trees over a 50 × 50 grid of candidate spots when the scene loads: only on off-road
// ground that is flat enough and at least 10 m from the road, each tree drawn from the mix of
// species that suits the scene's country, with a random size and heading.
class GestionadorArbolesCircuitos : public engine::SceneScript {
  public:
    static constexpr const char* kContenedorArboles = "ContenedorArboles";
    static constexpr int kCombinaciones = 7;
    static constexpr int kPuntosPorLado = 50;
    static constexpr float kDistanciaCarretera = 10.0f;
    static constexpr float kDesviacion = 5.0f;
    static constexpr float kEscalaMinima = 0.8f;
    static constexpr float kEscalaMaxima = 1.5f;

    int combinacion = 0;
    std::vector<const engine::ObjectTemplate*> array_prefabs_combinacion_seleccionada;
    // At least ten species, indices 0 to 9.
    std::vector<const engine::ObjectTemplate*> array_prefabs_arboles;
    engine::SceneObject* contenedor_arboles = nullptr;
    engine::SceneObject* arbol_actual = nullptr;
    engine::Vec3 aux{0.0f};
    float factor_escala = 0.0f;
    engine::Vec3 punto{0.0f};
    engine::RaycastHit hit;
    engine::RaycastHit hit_centro;
    int separacion_arboles = 30;
    engine::Scene* escena = nullptr;

    void OnCreate() override;

    // Sets `combinacion` from the active scene's name (kept for a name with none) and gathers
    // that combination's templates.
    void EstablecerCombinacionSeleccionada();
    // True when one of four rays straight down, `distancia` metres from the point along +x, -x,
    // +z and -z, meets the road.
    bool ArbolCercanoCarretera(const engine::Vec3& punto_centro, float distancia);

    // The species (indices into array_prefabs_arboles) of each combination.
    static const std::vector<int>& IndicesCombinacion(int combinacion);
    // The combination of a rally's or circuit's scene, or -1 for any other name.
    static int CombinacionDeEscena(std::string_view nombre_escena);

  private:
    void IntentarArbol(float x, float z);
};

}  // namespace rally
