/*
 * Varies a pair of banners once, at creation, in three passes: a random turn, a drop onto the
 * ground found by a downward ray, and a random material. A missing banner is skipped in each pass,
 * so either pointer may be null. The two banners draw separately and may get the same material.
 */
#include "game/track/Banderola.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/names/Nombres.h"
#include "game/track/SueloEscenario.h"

namespace rally {
namespace {

bool SueloDeBanderola(std::string_view tag) {
    return suelo_escenario::EsBase(tag) || tag == nombres::kTierra || tag == nombres::kAsfalto;
}

void Girar(engine::SceneObject* banderola) {
    if (banderola != nullptr) {
        // The upper bound is exclusive, so the turn is at most 29 degrees.
        const int giro = engine::Random::Range(Banderola::kGiroMinimo, Banderola::kGiroMaximo);
        banderola->Rotate(engine::math::Euler(0.0f, static_cast<float>(giro), 0.0f));
    }
}

}  // namespace

void Banderola::OnCreate() {
    Girar(banderola_0);
    Girar(banderola_1);
    AjustarASuelo();
    AplicarMaterial();
}

void Banderola::AjustarASuelo() {
    for (engine::SceneObject* banderola : {banderola_0, banderola_1}) {
        if (banderola != nullptr) {
            Ajustar(*banderola);
        }
    }
}

void Banderola::Ajustar(engine::SceneObject& banderola) {
    engine::Vec3 posicion = banderola.Position();
    engine::RaycastHit hit;
    // Any other surface hit, or no hit, leaves the banner where it was placed.
    if (suelo_escenario::RayoAbajo(GetScene(), posicion.x, posicion.z, hit) &&
        hit.object != nullptr && SueloDeBanderola(hit.object->Tag())) {
        // With a vertical scale of 2 and ground at 5, the centre goes to 6.
        posicion.y = hit.point.y + banderola.LocalScale().y * 0.5f;
        banderola.SetPosition(posicion);
    }
}

void Banderola::AplicarMaterial() {
    for (engine::SceneObject* banderola : {banderola_0, banderola_1}) {
        if (banderola != nullptr) {
            Aplicar(*banderola);
        }
    }
}

void Banderola::Aplicar(engine::SceneObject& banderola) {
    // The draw below needs at least one material to index.
    if (array_materiales.empty()) {
        return;
    }
    const int indice = engine::Random::Range(0, static_cast<int>(array_materiales.size()));
    if (auto* renderer = banderola.GetComponentInChildren<engine::MeshRenderer>(true)) {
        renderer->SetMaterial(array_materiales[static_cast<size_t>(indice)]);
    }
}

}  // namespace rally
