#pragma once

#include <array>

#include "engine/core/SceneScript.h"

namespace engine {
class TerrainRenderer;
}

namespace rally {

// Repaints the terrain's texture weights by steepness when the scene loads: rock (layer 1) on
// slopes steeper than `angulo_pintar_roca`, ground (layer 0) elsewhere, keeping the painted path
// (layer 2) where there is one. Further layers are cleared.
class ModificadorTexturasTerrainAngulo : public engine::SceneScript {
  public:
    static constexpr int kCapaSuelo = 0;
    static constexpr int kCapaRoca = 1;
    static constexpr int kCapaCamino = 2;

    engine::TerrainRenderer* t = nullptr;
    float angulo_pintar_roca = 35.0f;
    bool terrain_con_camino = false;
    std::array<float, 3> valores_alpha_texturas{};

    void OnCreate() override;
};

}  // namespace rally
