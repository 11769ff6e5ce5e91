/*
 * Plants both grass layers fully, clears cells whose texture does not bear grass, then thins the
 * second layer with noise. The steps share `map_detail` as a work grid, loaded by LeerCapa and
 * stored by EscribirCapa. Their order matters, because each later step starts from what the
 * previous one left in layer 0.
 */
#include "game/track/GrassManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/terrain/TerrainData.h"

namespace rally {

void GrassManager::OnBegin() {
    terrain = GetScene().FindScript<engine::TerrainRenderer>();
    engine::TerrainData* datos = terrain != nullptr ? terrain->Data() : nullptr;
    // Layers 0 and 1 are both written below, and a detail resolution of at least 1 keeps the next
    // division from dividing by zero.
    if (datos == nullptr || datos->GrassLayers() < 2 || datos->DetailResolution() < 1) {
        return;
    }
    // Whole weight cells per grass cell: 512 over 256 gives 2, so grass column 3, row 5 reads the
    // weight at (6, 10).
    diferencia_resolucion_texture_y_details = datos->WeightResolution() / datos->DetailResolution();
    AddGrassInicio();
    RemoveGrass();
    RemoveGrassPerlin();
}

void GrassManager::LeerCapa(int capa) {
    const engine::TerrainData& datos = *terrain->Data();
    const int lado = datos.DetailResolution();
    map_detail.assign(static_cast<size_t>(lado), std::vector<int>(static_cast<size_t>(lado), 0));
    for (int r = 0; r < lado; ++r) {
        for (int c = 0; c < lado; ++c) {
            map_detail[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                datos.GrassDensity(c, r, capa);
        }
    }
}

void GrassManager::EscribirCapa(int capa) {
    engine::TerrainData& datos = *terrain->Data();
    for (size_t r = 0; r < map_detail.size(); ++r) {
        for (size_t c = 0; c < map_detail[r].size(); ++c) {
            datos.SetGrassDensity(static_cast<int>(c), static_cast<int>(r), capa, map_detail[r][c]);
        }
    }
}

void GrassManager::AddGrassInicio() {
    // This read matters for sizing the grid; its values are overwritten straight away.
    LeerCapa(0);
    for (auto& fila : map_detail) {
        std::fill(fila.begin(), fila.end(), 1);
    }
    EscribirCapa(0);
    EscribirCapa(1);
}

// With several grass-bearing layers listed, a cell grows grass where any of them is strong
// enough; with none listed the whole terrain keeps its grass.
void GrassManager::RemoveGrass() {
    LeerCapa(0);
    const engine::TerrainData& datos = *terrain->Data();
    const int d = diferencia_resolucion_texture_y_details;
    if (indices_layer_texturas_terrain_con_details.empty()) {
        return;
    }
    for (size_t r = 0; r < map_detail.size(); ++r) {
        for (size_t c = 0; c < map_detail[r].size(); ++c) {
            bool hierba = false;
            for (const int capa : indices_layer_texturas_terrain_con_details) {
                valor_alpha_textura =
                    datos.Weight(static_cast<int>(c) * d, static_cast<int>(r) * d, capa);
                // Layers are judged one by one, not summed: weights 0.3 and 0.95 grow grass, 0.5
                // and 0.5 do not.
                hierba = hierba || valor_alpha_textura >= kPesoMinimo;
            }
            map_detail[r][c] = hierba ? 1 : 0;
        }
    }
    EscribirCapa(0);
    EscribirCapa(1);
}

void GrassManager::RemoveGrassPerlin() {
    LeerCapa(0);
    for (size_t r = 0; r < map_detail.size(); ++r) {
        for (size_t c = 0; c < map_detail[r].size(); ++c) {
            // Steps of 0.2 give neighbouring cells similar noise, which forms patches. Unscaled
            // whole coordinates would fall on the noise lattice, where Perlin noise does not vary.
            const float ruido = engine::math::PerlinNoise(static_cast<float>(r) * kEscalaRuido,
                                                          static_cast<float>(c) * kEscalaRuido);
            if (ruido < kUmbralRuido) {
                map_detail[r][c] = 0;
            }
        }
    }
    // Only layer 1 is stored, so layer 0 keeps its full cover.
    EscribirCapa(1);
}

}  // namespace rally
