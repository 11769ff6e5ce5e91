#pragma once

#include <vector>

#include "engine/core/SceneScript.h"

namespace engine {
class TerrainRenderer;
}

namespace rally {

// Plants the terrain's two grass kinds from its (repainted) textures when the scene begins:
// kind 0 wherever a grass-bearing texture layer weighs at least 0.9, kind 1 on the same cells
// but thinned into patches by Perlin noise.
class GrassManager : public engine::SceneScript {
  public:
    static constexpr float kPesoMinimo = 0.9f;
    static constexpr float kEscalaRuido = 0.2f;
    static constexpr float kUmbralRuido = 0.5f;

    engine::TerrainRenderer* terrain = nullptr;
    std::vector<int> indices_layer_details;
    std::vector<int> indices_layer_texturas_terrain_con_details;
    int diferencia_resolucion_texture_y_details = 1;
    float valor_alpha_textura = 0.0f;
    // Rows (z) of columns (x) of the grass grid.
    std::vector<std::vector<int>> map_detail;

    void OnBegin() override;
    void AddGrassInicio();
    void RemoveGrass();
    void RemoveGrassPerlin();

  private:
    void LeerCapa(int capa);
    void EscribirCapa(int capa);
};

}  // namespace rally
