#pragma once

#include <array>

#include "engine/core/SceneScript.h"
#include "game/state/VariablesGlobales.h"

namespace engine {
class Text;
}

namespace rally {

// The selected category's achievements: championships won and the player's best time on every
// championship stage and rally-cross circuit.
class EscenaLogrosYEstadisticas : public engine::SceneScript {
  public:
    // More lines than circuits: the last ones stay without a time.
    static constexpr int kLineasRallyCross = 18;
    static constexpr const char* kPrefijoRallyCross = "R. Cross ";

    // Set in the scene.
    std::array<engine::Text*, 2> guitext_categoria{};
    engine::Text* texto_datos_campeonatos_ganados = nullptr;
    // Its heading comes from the screen's text binder.
    engine::Text* texto_campeonatos_ganados = nullptr;
    std::array<engine::Text*, VariablesGlobales::kNumeroEtapas> array_nombres_etapas_WC{};
    std::array<engine::Text*, VariablesGlobales::kNumeroEtapas> array_tiempos_etapas_WC{};
    std::array<engine::Text*, kLineasRallyCross> array_nombres_etapas_RC{};
    std::array<engine::Text*, kLineasRallyCross> array_tiempos_etapas_RC{};

    void OnBegin() override;
};

}  // namespace rally
