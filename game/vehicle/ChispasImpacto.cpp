/*
 * Answers a hard enough collision by moving the particle system to the contact point, aiming it
 * along the surface normal and emitting a burst sized by the contact speed.
 */
#include "game/vehicle/ChispasImpacto.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Impact.h"
#include "engine/render/ParticleSystem.h"

namespace rally {

void ChispasImpacto::OnImpact(const engine::Impact& impact) {
    if (chispas == nullptr || impact.relative_speed < kVelocidadMinima) {
        return;
    }
    engine::SceneObject& origen = chispas->Object();
    origen.SetPosition(impact.point);
    // Thrown back off the surface that was struck.
    const engine::Vec3 arriba =
        std::abs(impact.normal.y) > 0.9f ? engine::math::Forward() : engine::math::Up();
    origen.SetRotation(engine::math::LookRotation(impact.normal, arriba));
    // The speed loses its fraction first: 4.9 m/s gives 12 sparks, and 20 m/s reaches the cap of
    // 60.
    chispas->Emit(std::min(kChispasMaximas,
                           static_cast<int>(impact.relative_speed) * kChispasPorMetroSegundo));
}

}  // namespace rally
