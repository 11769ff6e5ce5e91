/*
 * Turns a car's entry into a checkpoint into race progress. In rally-cross the collider is traced
 * to its car, and only the car tagged tag_coche advances its chain and its entry in GameLogic's
 * counters. In other modes an entry raises the stage-finish flag, which GameLogic reads in its
 * Tick.
 */
#include "game/race/Posicionador.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionPosicionadores.h"
#include "game/state/VariablesGlobales.h"

namespace rally {
namespace {
constexpr int kCochesIA = GameLogic::kNumeroContadores - 1;

// A car's colliders may sit on child objects; the car is the object of the body they move with.
const engine::SceneObject& ObjetoQueEntra(const engine::Collider& other) {
    const engine::RigidBody* cuerpo = other.AttachedBody();
    return cuerpo != nullptr ? cuerpo->Object() : other.Object();
}
}  // namespace

int Posicionador::IndiceContador(std::string_view tag) {
    if (tag == nombres::kTagPlayer) {
        return 0;
    }
    const std::string_view prefijo = nombres::kPrefijoTagIA;
    // Exactly one character may follow the prefix, so "Player_IA_10" gives -1.
    if (tag.size() != prefijo.size() + 1 || !tag.starts_with(prefijo)) {
        return -1;
    }
    const int coche = tag.back() - '0';
    // "Player_IA_4" gives 5, since entry 0 is the player's; "Player_IA_9" is out of range and
    // gives -1.
    return coche >= 0 && coche < kCochesIA ? coche + 1 : -1;
}

void Posicionador::OnVolumeEntered(engine::Collider& other) {
    if (VariablesGlobales::modo_juego != ModoJuego::rally_cross) {
        VariablesGlobales::llegada_a_meta_etapa_rally = true;
        return;
    }
    if (!ObjetoQueEntra(other).CompareTag(tag_coche)) {
        return;
    }
    const int indice = IndiceContador(tag_coche);
    if (indice < 0) {
        return;
    }
    if (script_gestion_posicionadores != nullptr) {
        script_gestion_posicionadores->ActivarSiguientePosicionador();
    }
    ++GameLogic::array_variables_contador[indice];
    // Switched off once the next checkpoint is on, so this one does not count the car again.
    Object().SetActive(false);
}

}  // namespace rally
