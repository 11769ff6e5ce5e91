/*
 * Tests where cars are on each physics step and sends those outside back to the road. OnBegin
 * looks up the terrain, the player's car and the computer cars once, and PhysicsTick reuses those
 * pointers, so a car added later is not watched. Both kinds of car go through the same test, made
 * on the middle of the body.
 */
#include "game/race/VigilanciaLimitesMundo.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/terrain/TerrainData.h"
#include "game/ai/ControlCocheIA.h"
#include "game/names/Nombres.h"
#include "game/vehicle/SistemaVoltearCoche.h"

namespace rally {

engine::Vec3 VigilanciaLimitesMundo::CentroCoche(const engine::SceneObject& coche) {
    return coche.Position() + coche.Up() * kAlturaCentroCoche;
}

bool VigilanciaLimitesMundo::FueraDelMundo(const engine::TerrainData& terreno,
                                           const engine::Vec3& esquina, const engine::Vec3& punto) {
    // Only the corner is subtracted, so the test holds for a terrain that is neither rotated nor
    // scaled.
    const engine::Vec3 local = punto - esquina;
    const float lado = terreno.Size();
    // The negated range test also counts a NaN x or z as outside. It comes first, so SampleHeight
    // is asked only for points within 0 to lado.
    if (!(local.x >= 0.0f && local.x <= lado && local.z >= 0.0f && local.z <= lado)) {
        return true;
    }
    return local.y < terreno.SampleHeight(local.x, local.z);
}

void VigilanciaLimitesMundo::OnBegin() {
    if (const engine::SceneObject* terreno = GetScene().Find(nombres::kTerreno)) {
        const auto* dibujo = terreno->GetComponent<engine::TerrainRenderer>();
        terreno_ = dibujo != nullptr ? dibujo->Data() : nullptr;
        esquina_ = terreno->Position();
    }
    player_ = ControlCocheIA::BuscarCochePlayer(GetScene());
    voltear_ = GetComponent<SistemaVoltearCoche>();
    coches_ia_ = GetScene().FindAllScripts<ControlCocheIA>();
}

bool VigilanciaLimitesMundo::Fuera(const engine::SceneObject& coche) const {
    return FueraDelMundo(*terreno_, esquina_, CentroCoche(coche));
}

void VigilanciaLimitesMundo::PhysicsTick() {
    if (terreno_ == nullptr) {
        return;
    }
    if (player_ != nullptr && voltear_ != nullptr && Fuera(*player_)) {
        voltear_->BotonVoltearCoche();
        ++recolocaciones_;
    }
    for (ControlCocheIA* coche : coches_ia_) {
        // A computer car adds to the count only when RecolocarEnWaypoint returns true.
        if (Fuera(coche->Object()) && coche->RecolocarEnWaypoint()) {
            ++recolocaciones_;
        }
    }
}

}  // namespace rally
