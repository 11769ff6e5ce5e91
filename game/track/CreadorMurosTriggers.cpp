/*
 * Stretches one trigger volume between each pair of neighbouring points when the scene begins. The
 * point list is stored before any volume is created, so the loop runs over the original children
 * only. ColocarSegmento receives both ends and their difference, and the scale is set afterwards.
 */
#include "game/track/CreadorMurosTriggers.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/track/ColocacionSegmento.h"

namespace rally {

void CreadorMurosTriggers::OnBegin() {
    prefab_muro_trigger =
        engine::Runtime::Current().GetAssets().Load<engine::ObjectTemplate>(kRutaMuroTrigger);
    contenedor_puntos = &Object();
    array_puntos = contenedor_puntos->Children();
    if (prefab_muro_trigger == nullptr) {
        return;
    }
    // Adding one to i instead of subtracting from the unsigned size keeps an empty list from
    // wrapping round; four points give three volumes.
    for (size_t i = 0; i + 1 < array_puntos.size(); ++i) {
        const engine::Vec3 a = array_puntos[i]->Position();
        const engine::Vec3 b = array_puntos[i + 1]->Position();
        punto_medio = (a + b) * 0.5f;
        vector_distancia_puntos = b - a;
        muro = &ColocarSegmento(*prefab_muro_trigger, *contenedor_puntos, a, b,
                                vector_distancia_puntos);
        // With the default sizes, points 12 apart give a scale of (5, 10, 12).
        muro->SetLocalScale(
            {anchura_muro_trigger, altura_muro_trigger, Longitud(vector_distancia_puntos)});
    }
}

}  // namespace rally
