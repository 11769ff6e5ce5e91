/*
 * Builds a closed ring of walls through the children of its own object, in child order. The
 * templates are loaded first, then each point is joined to the next by a wall, and a wall that is
 * long enough carries a sign as its child.
 */
#include "game/track/CreadorMuros.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/track/ColocacionSegmento.h"

namespace rally {
namespace {
const engine::ObjectTemplate* Cargar(const char* ruta) {
    return engine::Runtime::Current().GetAssets().Load<engine::ObjectTemplate>(ruta);
}
}  // namespace

// Tested from the longest down, so the first match is the largest sign that fits; null means no
// sign.
const engine::ObjectTemplate* CreadorMuros::LetreroSegunLongitud(float longitud) const {
    if (longitud >= kLongitudLetrero200) {
        return prefab_letrero_200;
    }
    if (longitud >= kLongitudLetrero70) {
        return prefab_letrero_70;
    }
    if (longitud >= kLongitudLetrero20) {
        return prefab_letrero_20;
    }
    return nullptr;
}

void CreadorMuros::OnBegin() {
    prefab_muro = Cargar(kRutaMuro);
    prefab_letrero_20 = Cargar(kRutaLetrero20);
    prefab_letrero_70 = Cargar(kRutaLetrero70);
    prefab_letrero_200 = Cargar(kRutaLetrero200);
    contenedor_puntos = &Object();
    // Taken before the first wall is made, because walls become children of this same object.
    array_puntos = contenedor_puntos->Children();
    const size_t n = array_puntos.size();
    for (size_t i = 0; i < n && prefab_muro != nullptr; ++i) {
        // The remainder closes the ring: of four points, 3 joins 0.
        CrearMuro(*array_puntos[i], *array_puntos[(i + 1) % n]);
    }
}

void CreadorMuros::CrearMuro(engine::SceneObject& desde, engine::SceneObject& hasta) {
    const engine::Vec3 a = desde.Position();
    const engine::Vec3 b = hasta.Position();
    punto_medio = (a + b) * 0.5f;
    // Reversing the direction turns the wall about, and with it the side its sign is shifted to.
    vector_distancia_puntos = muro_exterior ? a - b : b - a;
    muro = &ColocarSegmento(*prefab_muro, *contenedor_puntos, a, b, vector_distancia_puntos);
    const float longitud = Longitud(vector_distancia_puntos);
    muro->SetLocalScale({muro->LocalScale().x, altura_muro, longitud});
    const engine::ObjectTemplate* fila = LetreroSegunLongitud(longitud);
    if (fila == nullptr) {
        return;
    }
    letrero = &GetScene().Instantiate(*fila, muro->Position(), muro->Rotation());
    letrero->SetParent(muro, true);
    engine::Vec3 posicion = letrero->LocalPosition();
    // Applied after parenting, so the shift runs along the wall's own x axis.
    posicion.x += kDesplazamientoLetrero;
    letrero->SetLocalPosition(posicion);
}

}  // namespace rally
