/*
 * Tries to place one stone per tagged spot at load. OnCreate gathers the container, the spots and
 * the usable templates, and IntentarPiedra depends on those checks having passed. The hit, scale,
 * position and current stone are members that successive attempts overwrite.
 */
#include "game/track/GestionadorPiedrasCircuitos.h"

#include <algorithm>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/track/SueloEscenario.h"

namespace rally {

void GestionadorPiedrasCircuitos::OnCreate() {
    contenedor_piedras = GetScene().Find(kContenedorPiedras);
    array_puntos_instanciar_piedras = GetScene().FindAllWithTag(kTagPuntoPiedra);
    // Nulls go before the emptiness test, so any index drawn later leads to a real template.
    std::erase(array_prefabs_piedras, nullptr);
    if (contenedor_piedras == nullptr || array_prefabs_piedras.empty()) {
        return;
    }
    for (const engine::SceneObject* punto : array_puntos_instanciar_piedras) {
        IntentarPiedra(*punto);
    }
}

void GestionadorPiedrasCircuitos::IntentarPiedra(const engine::SceneObject& punto) {
    const engine::Vec3 p = punto.Position();
    // The order matters: the tag and normal are read only once the ray has hit an object.
    if (!suelo_escenario::RayoAbajo(GetScene(), p.x, p.z, hit) || hit.object == nullptr ||
        !suelo_escenario::EsBase(hit.object->Tag()) ||
        !(hit.normal.y > suelo_escenario::kNormalMinima)) {
        return;
    }
    const int tipo = engine::Random::Range(0, static_cast<int>(array_prefabs_piedras.size()));
    piedra_actual = &GetScene().Instantiate(*array_prefabs_piedras[static_cast<size_t>(tipo)], p,
                                            engine::math::Identity());
    factor_escala = engine::Random::Range(kEscalaMinima, kEscalaMaxima);
    piedra_actual->SetLocalScale(piedra_actual->LocalScale() * factor_escala);
    piedra_actual->SetLocalEulerAngles(
        {0.0f, static_cast<float>(engine::Random::Range(0, 360)), 0.0f});
    piedra_actual->SetParent(contenedor_piedras, true);
    // The ground's height replaces the spot's: a spot at height 12 above ground at 3 gives a local
    // height of 3.
    aux = {p.x, hit.point.y, p.z};
    piedra_actual->SetLocalPosition(aux);
}

}  // namespace rally
