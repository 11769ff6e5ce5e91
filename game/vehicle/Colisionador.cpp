/*
 * Turns collisions into an impact sound and two flags, each held up by its own timed sequence,
 * which also keeps repeated contacts from starting another of the same kind.
 */
#include "game/vehicle/Colisionador.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Impact.h"
#include "game/names/Nombres.h"
#include "game/vehicle/ControlSonidosPlayer.h"

namespace rally {

void Colisionador::OnImpact(const engine::Impact& impact) {
    const engine::SceneObject* otro = impact.other_object;
    if (otro != nullptr && otro->Name() == nombres::kCocheIA && !impactando_con_ia) {
        StartSequence(ImpactoConIA(otro->Tag(), impact.relative_speed));
    } else if (impact.relative_speed > kVelocidadImpactoFuerte && !impactando_con_objeto) {
        StartSequence(ImpactoConObjeto(impact.relative_speed));
    }
}

void Colisionador::Sonar(float velocidad_relativa) {
    if (script_control_sonidos_player != nullptr) {
        script_control_sonidos_player->EfectoSonidoImpacto(velocidad_relativa);
    }
}

// The tag is taken by value so that the sequence owns its copy and does not depend on the caller's
// string.
engine::TimedSequence Colisionador::ImpactoConIA(std::string tag, float velocidad_relativa) {
    Sonar(velocidad_relativa);
    tag_player_ia = std::move(tag);
    impactando_con_ia = true;
    co_await engine::Wait(kDuracionImpacto);
    tag_player_ia = kSinTag;
    impactando_con_ia = false;
}

engine::TimedSequence Colisionador::ImpactoConObjeto(float velocidad_relativa) {
    Sonar(velocidad_relativa);
    impactando_con_objeto = true;
    co_await engine::Wait(kDuracionImpacto);
    impactando_con_objeto = false;
}

}  // namespace rally
