/*
 * Fills the scene with trees once, at load. The scene's name selects a combination, the
 * combination selects template indices, and the templates found there form the list that the grid
 * loop draws from. That list must therefore be built before IntentarArbol runs, since it picks a
 * random entry without checking for an empty list. Each grid spot is shifted at random, tested
 * with downward rays and given at most one tree.
 */
#include "game/track/GestionadorArbolesCircuitos.h"

#include <string>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/track/SueloEscenario.h"

namespace rally {
namespace {

// Both stages of a rally share a combination, so the stage number is left out of the key.
struct CombinacionPais {
    std::string_view pais;
    int combinacion;
};
// A row's position is the rally number expected in the scene name, so moving or inserting rows
// changes which names match.
constexpr std::array<CombinacionPais, 12> kCombinacionesRally = {{
    {"GRAN_BRETANA", 0},
    {"FINLANDIA", 1},
    {"MEXICO", 2},
    {"NUEVA_ZELANDA", 3},
    {"CORCEGA", 3},
    {"PORTUGAL", 4},
    {"SPAIN", 5},
    {"SUECIA", 4},
    {"KENYA", 6},
    {"ARGENTINA", 2},
    {"AUSTRALIA", 5},
    {"MARRUECOS", 6},
}};
// Circuits 0 to 10.
constexpr std::array<int, 11> kCombinacionesCircuito = {0, 2, 3, 6, 0, 2, 3, 6, 0, 2, 3};

// "RALLY_<n>_ETAPA_<1|2>_<country>", the n-th rally of the table with its own country.
int CombinacionRally(std::string_view nombre) {
    // The whole name is compared, number and country together: "RALLY_4_ETAPA_1_CORCEGA" matches
    // row 4 and gives 3, while "RALLY_3_ETAPA_1_CORCEGA" matches nothing and gives -1.
    for (size_t rally = 0; rally < kCombinacionesRally.size(); ++rally) {
        for (int etapa = 1; etapa <= 2; ++etapa) {
            const std::string esperado = "RALLY_" + std::to_string(rally) + "_ETAPA_" +
                                         std::to_string(etapa) + "_" +
                                         std::string(kCombinacionesRally[rally].pais);
            if (nombre == esperado) {
                return kCombinacionesRally[rally].combinacion;
            }
        }
    }
    return -1;
}

}  // namespace

// The lists are static, so the returned reference stays valid after the call. An index outside 0
// to 6 gets an empty list instead of reading past the array.
const std::vector<int>& GestionadorArbolesCircuitos::IndicesCombinacion(int combinacion) {
    static const std::array<std::vector<int>, kCombinaciones> kIndices = {{
        {0, 4},
        {0, 4, 7},
        {7, 9},
        {3, 5, 7, 9},
        {0, 1, 4, 7},
        {4, 7, 9},
        {2, 3, 5, 7, 8},
    }};
    static const std::vector<int> kNinguno;
    if (combinacion < 0 || combinacion >= kCombinaciones) {
        return kNinguno;
    }
    return kIndices[static_cast<size_t>(combinacion)];
}

// Circuits are tried first, then rallies; the prefixes differ, so no name can match both.
// "CIRCUITO_RALLYCROSS_6" gives 3, and number 11 is past the table and ends as -1.
int GestionadorArbolesCircuitos::CombinacionDeEscena(std::string_view nombre_escena) {
    for (size_t k = 0; k < kCombinacionesCircuito.size(); ++k) {
        if (nombre_escena == "CIRCUITO_RALLYCROSS_" + std::to_string(k)) {
            return kCombinacionesCircuito[k];
        }
    }
    return CombinacionRally(nombre_escena);
}

void GestionadorArbolesCircuitos::EstablecerCombinacionSeleccionada() {
    const int de_escena = CombinacionDeEscena(escena != nullptr ? escena->Name() : "");
    // Zero is a real combination, so only a negative result leaves the preset value in place.
    if (de_escena >= 0) {
        combinacion = de_escena;
    }
    // Clearing first makes a repeated call replace the selection instead of adding to it.
    array_prefabs_combinacion_seleccionada.clear();
    for (const int indice : IndicesCombinacion(combinacion)) {
        // A short template list leaves the missing species out.
        if (indice < static_cast<int>(array_prefabs_arboles.size()) &&
            array_prefabs_arboles[static_cast<size_t>(indice)] != nullptr) {
            array_prefabs_combinacion_seleccionada.push_back(
                array_prefabs_arboles[static_cast<size_t>(indice)]);
        }
    }
}

// Each ray overwrites `hit`, which is why the centre ray keeps its result in `hit_centro`: the
// caller still needs that normal and height afterwards. The height of `punto_centro` has no
// effect, since RayoAbajo takes only x and z.
bool GestionadorArbolesCircuitos::ArbolCercanoCarretera(const engine::Vec3& punto_centro,
                                                        float distancia) {
    const engine::Vec3 desplazamientos[4] = {{distancia, 0.0f, 0.0f},
                                             {-distancia, 0.0f, 0.0f},
                                             {0.0f, 0.0f, distancia},
                                             {0.0f, 0.0f, -distancia}};
    for (const engine::Vec3& d : desplazamientos) {
        const engine::Vec3 p = punto_centro + d;
        if (suelo_escenario::RayoAbajo(GetScene(), p.x, p.z, hit) && hit.object != nullptr &&
            suelo_escenario::EsCarretera(hit.object->Tag())) {
            return true;
        }
    }
    return false;
}

void GestionadorArbolesCircuitos::OnCreate() {
    escena = &GetScene();
    contenedor_arboles = GetScene().Find(kContenedorArboles);
    EstablecerCombinacionSeleccionada();
    // Both conditions protect the loop: trees need a parent, and the random pick needs at least
    // one template.
    if (contenedor_arboles == nullptr || array_prefabs_combinacion_seleccionada.empty()) {
        return;
    }
    // This makes 2500 attempts. With the default spacing of 30 the unshifted coordinates run from
    // 0 to 1470, and shifts of up to 5 either way leave neighbours along an axis at least about 20
    // apart.
    for (int i = 0; i < kPuntosPorLado; ++i) {
        for (int j = 0; j < kPuntosPorLado; ++j) {
            const float x = static_cast<float>(i * separacion_arboles) +
                            engine::Random::Range(-kDesviacion, kDesviacion);
            const float z = static_cast<float>(j * separacion_arboles) +
                            engine::Random::Range(-kDesviacion, kDesviacion);
            IntentarArbol(x, z);
        }
    }
}

void GestionadorArbolesCircuitos::IntentarArbol(float x, float z) {
    punto = {x, suelo_escenario::kAlturaRayo, z};
    // A miss at the centre ends the attempt before the four road rays are cast.
    if (!suelo_escenario::RayoAbajo(GetScene(), x, z, hit_centro) || hit_centro.object == nullptr) {
        return;
    }
    // The slope test is strict, so a normal with y of exactly 0.8 is refused.
    if (ArbolCercanoCarretera(punto, kDistanciaCarretera) ||
        !suelo_escenario::EsBase(hit_centro.object->Tag()) ||
        !(hit_centro.normal.y > suelo_escenario::kNormalMinima)) {
        return;
    }
    // The index relies on the integer Range leaving out its upper bound, because the size itself
    // would be one past the last template.
    const int especie =
        engine::Random::Range(0, static_cast<int>(array_prefabs_combinacion_seleccionada.size()));
    arbol_actual = &GetScene().Instantiate(
        *array_prefabs_combinacion_seleccionada[static_cast<size_t>(especie)], {x, 0.0f, z},
        engine::math::Identity());
    factor_escala = engine::Random::Range(kEscalaMinima, kEscalaMaxima);
    // Multiplying keeps the template's own proportions: a scale of (2, 3, 2) with factor 1.5
    // becomes (3, 4.5, 3).
    arbol_actual->SetLocalScale(arbol_actual->LocalScale() * factor_escala);
    arbol_actual->SetLocalEulerAngles(
        {0.0f, static_cast<float>(engine::Random::Range(0, 360)), 0.0f});
    arbol_actual->SetParent(contenedor_arboles, true);
    // The tree was created at height 0 and gets its ground height only here. These are world
    // coordinates written as a local position, so they agree only while the container has no
    // offset, rotation or scale of its own.
    aux = {x, hit_centro.point.y, z};
    arbol_actual->SetLocalPosition(aux);
}

}  // namespace rally
