/*
 * Looks up the car's surface effects and the day's weather once at the start, then turns the
 * current surface into one of three groups each frame. Every switch goes through Mostrar, which
 * remembers the group on show and does nothing while the choice stays the same.
 */
#include "game/vehicle/PolvoSegunSuperficie.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/track/ClimaEtapa.h"
#include "game/vehicle/EfectosCoche.h"

namespace rally {

void PolvoSegunSuperficie::OnBegin() {
    // The effects set hangs under the car that carries the surface effects.
    for (engine::SceneObject* o = Object().Parent(); o != nullptr && efectos == nullptr;
         o = o->Parent()) {
        efectos = o->GetComponent<EfectosCoche>();
    }
    if (const engine::SceneObject* clima = GetScene().Find(ClimaEtapa::kNombreObjeto)) {
        if (const auto* c = clima->GetComponent<ClimaEtapa>()) {
            mojado = c->mojado;
        }
    }
    // Groups may start active in the scene, so all are hidden and the record cleared before the
    // first choice; Mostrar then hides only the group it remembers.
    mostrado = nullptr;
    for (engine::SceneObject* grupo : {polvo, nieve, barro}) {
        if (grupo != nullptr) {
            grupo->SetActive(false);
        }
    }
    // Without surface effects up the hierarchy, dirt is assumed and Tick never changes it.
    Mostrar(
        GrupoPara(efectos != nullptr ? efectos->GetSuperficie() : TipoSuperficie::tierra, mojado));
}

void PolvoSegunSuperficie::Tick() {
    if (efectos != nullptr) {
        Mostrar(GrupoPara(efectos->GetSuperficie(), mojado));
    }
}

engine::SceneObject* PolvoSegunSuperficie::GrupoPara(TipoSuperficie superficie,
                                                     bool dia_mojado) const {
    // Snow is tested before the weather, so a wet day does not turn its spray into mud.
    if (superficie == TipoSuperficie::nieve || superficie == TipoSuperficie::base_nieve) {
        return nieve;
    }
    return dia_mojado ? barro : polvo;
}

void PolvoSegunSuperficie::Mostrar(engine::SceneObject* grupo) {
    if (grupo == mostrado) {
        return;
    }
    if (mostrado != nullptr) {
        mostrado->SetActive(false);
    }
    mostrado = grupo;
    if (mostrado != nullptr) {
        mostrado->SetActive(true);
    }
}

}  // namespace rally
