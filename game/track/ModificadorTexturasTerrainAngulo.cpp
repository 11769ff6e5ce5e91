/*
 * Builds a complete new set of texture weights in a buffer, then writes it to the terrain in a
 * second pass. Each cell starts as pure ground or pure rock according to its slope, and cells with
 * some path in them get their earlier weights back. Because writing waits until the end, all reads
 * see the weights as they were.
 */
#include "game/track/ModificadorTexturasTerrainAngulo.h"

#include <vector>

#include "engine/render/TerrainRenderer.h"
#include "engine/terrain/TerrainData.h"

namespace rally {

void ModificadorTexturasTerrainAngulo::OnCreate() {
    engine::TerrainData* datos = t != nullptr ? t->Data() : nullptr;
    if (datos == nullptr || datos->TextureLayers() < 2) {
        return;
    }
    const int capas = datos->TextureLayers();
    const int lado = datos->WeightResolution();
    terrain_con_camino = capas > 2;
    // The zero fill is what clears layers above the third, as the loop never assigns them.
    std::vector<float> pesos(
        static_cast<size_t>(lado) * static_cast<size_t>(lado) * static_cast<size_t>(capas), 0.0f);
    // A row of samples has one gap fewer than samples: size 100 with 101 samples gives a step of
    // 1. A single sample would divide by zero, hence the guard.
    const float paso = lado > 1 ? datos->Size() / static_cast<float>(lado - 1) : 0.0f;
    for (int y = 0; y < lado; ++y) {
        for (int x = 0; x < lado; ++x) {
            // Layers of a cell lie side by side: with side 4 and 3 layers, x 2 and y 1 start at (1
            // * 4 + 2) * 3 = 18.
            float* celda = &pesos[(static_cast<size_t>(y) * static_cast<size_t>(lado) +
                                   static_cast<size_t>(x)) *
                                  static_cast<size_t>(capas)];
            const float s =
                datos->SampleSteepness(static_cast<float>(x) * paso, static_cast<float>(y) * paso);
            const bool roca = s > angulo_pintar_roca;
            celda[kCapaSuelo] = roca ? 0.0f : 1.0f;
            celda[kCapaRoca] = roca ? 1.0f : 0.0f;
            if (terrain_con_camino) {
                for (int capa = 0; capa < 3; ++capa) {
                    valores_alpha_texturas[static_cast<size_t>(capa)] = datos->Weight(x, y, capa);
                }
                // Even a trace of path overrides the slope result, so blended edges survive: (0.7,
                // 0, 0.3) stays as it is on a steep cell.
                if (valores_alpha_texturas[kCapaCamino] > 0.0f) {
                    for (int capa = 0; capa < 3; ++capa) {
                        celda[capa] = valores_alpha_texturas[static_cast<size_t>(capa)];
                    }
                }
            }
        }
    }
    for (int y = 0; y < lado; ++y) {
        for (int x = 0; x < lado; ++x) {
            for (int capa = 0; capa < capas; ++capa) {
                datos->SetWeight(x, y, capa,
                                 pesos[(static_cast<size_t>(y) * static_cast<size_t>(lado) +
                                        static_cast<size_t>(x)) *
                                           static_cast<size_t>(capas) +
                                       static_cast<size_t>(capa)]);
            }
        }
    }
}

}  // namespace rally
