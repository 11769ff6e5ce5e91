/*
 * Builds terrain data in code, runs the game's terrain scripts over it in a scene, and reads back
 * texture weights, grass densities and renderer settings. Most tests let Slope make the data, set
 * some weights by hand and then call Dress. Weights have to be set before Dress, because painting
 * happens while the scene is created and the grass is worked out from the painted result. The data
 * is held by shared pointer, so what the scripts wrote can still be read after the scene is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/TerrainRenderer.h"
#include "engine/terrain/TerrainData.h"
#include "game/track/ConfiguracionTerrain.h"
#include "game/track/GrassManager.h"
#include "game/track/ModificadorTexturasTerrainAngulo.h"
#include "tests/game/track/DressingTestSupport.h"

namespace {

using dressing_test::DressedScene;
using engine::TerrainData;
using rally::GrassManager;
using rally::ModificadorTexturasTerrainAngulo;

// A plane rising along x at `slope` degrees, 64 m across.
std::shared_ptr<TerrainData> Slope(float slope, int layers, int weights = 64) {
    // 65 samples span 64 m, so neighbours lie 1 m apart and the tangent of the angle is the rise
    // per sample: at 40 degrees about 0.84 m, or 53.7 m at the far edge.
    auto data = std::make_shared<TerrainData>(65, 64.0f);
    const float rise = std::tan(slope * engine::math::kDegToRad);
    for (int z = 0; z < 65; ++z) {
        for (int x = 0; x < 65; ++x) {
            data->SetHeightAt(x, z, rise * static_cast<float>(x));
        }
    }
    data->SetTextureLayers(layers, weights);
    // The grass grid has half the side of the weight grid, 32 cells for the default 64, so each
    // grass cell covers two texture cells each way.
    data->SetGrassLayers(2, weights / 2);
    return data;
}

// Runs the scene's terrain scripts over `data` (the repainting at creation, the grass and the
// settings at the first frame).
void Dress(const std::shared_ptr<TerrainData>& data, float rock_angle,
           std::vector<int> grass_layers = {0}) {
    DressedScene scene("TERRENO", [&](engine::Scene& s) {
        engine::SceneObject& terrain = s.CreateObject("Terrain");
        auto& renderer = terrain.AddComponent<engine::TerrainRenderer>(data);
        auto& paint = terrain.AddScript<ModificadorTexturasTerrainAngulo>();
        paint.t = &renderer;
        paint.angulo_pintar_roca = rock_angle;
        // Texture layers on which grass may grow. An empty list lifts the restriction instead of
        // forbidding grass.
        terrain.AddScript<GrassManager>().indices_layer_texturas_terrain_con_details =
            std::move(grass_layers);
    });
}

TEST(ModificadorTexturasTest, SteeperThanTheAngleIsRockElseGround) {
    // The limit passed below is 35 degrees and the comparison is strict, so a slope of exactly 35
    // stays ground. Layer 0 is ground and layer 1 rock, and a repainted cell gets all of one and
    // none of the other.
    const std::pair<float, bool> rows[] = {{40.0f, true}, {35.0f, false}, {20.0f, false}};
    for (const auto& [slope, rock] : rows) {
        auto data = Slope(slope, 2);
        Dress(data, 35.0f);
        EXPECT_FLOAT_EQ(data->Weight(30, 30, 1), rock ? 1.0f : 0.0f) << slope;
        EXPECT_FLOAT_EQ(data->Weight(30, 30, 0), rock ? 0.0f : 1.0f) << slope;
    }
}

TEST(ModificadorTexturasTest, PathCellsKeepTheirWeightsAndLayersBeyondThePathAreCleared) {
    for (const int layers : {3, 4}) {
        auto data = Slope(10.0f, layers);
        // Layer 2 marks a path. Row 10 carries 0.2 of it and must keep its weights, while row 20
        // has none and, at 10 degrees, turns from 0.3 and 0.7 into pure ground.
        for (int x = 0; x < 64; ++x) {
            data->SetWeight(x, 10, 0, 0.5f);
            data->SetWeight(x, 10, 1, 0.3f);
            data->SetWeight(x, 10, 2, 0.2f);
            data->SetWeight(x, 20, 0, 0.3f);
            data->SetWeight(x, 20, 1, 0.7f);
            if (layers == 4) {
                // Set in both rows to show that the extra layer is cleared on and off the path.
                // The three path weights must come through without being rescaled.
                data->SetWeight(x, 10, 3, 0.4f);
                data->SetWeight(x, 20, 3, 0.4f);
            }
        }
        Dress(data, 35.0f);
        EXPECT_FLOAT_EQ(data->Weight(5, 10, 0), 0.5f) << layers << " layers: a path cell";
        EXPECT_FLOAT_EQ(data->Weight(5, 10, 1), 0.3f);
        EXPECT_FLOAT_EQ(data->Weight(5, 10, 2), 0.2f);
        EXPECT_FLOAT_EQ(data->Weight(5, 20, 0), 1.0f) << layers << " layers: repainted";
        EXPECT_FLOAT_EQ(data->Weight(5, 20, 1), 0.0f);
        if (layers == 4) {
            EXPECT_FLOAT_EQ(data->Weight(5, 10, 3), 0.0f) << "cleared on the path too";
            EXPECT_FLOAT_EQ(data->Weight(5, 20, 3), 0.0f);
        }
    }
}

TEST(GrassManagerTest, GrassGrowsWhereTheGroundWeighsAtLeastNineTenths) {
    // The threshold is inclusive: 0.9 grows grass and 0.89 does not.
    const std::pair<float, int> rows[] = {{1.0f, 1}, {0.9f, 1}, {0.89f, 0}, {0.0f, 0}};
    for (const auto& [weight, grass] : rows) {
        auto data = Slope(0.0f, 3);
        // Path cells keep their weights, so the ground weight set here reaches the grass.
        for (int z = 0; z < 64; ++z) {
            for (int x = 0; x < 64; ++x) {
                data->SetWeight(x, z, 0, weight);
                // The extra 0.01 leaves some path weight even where the ground weight is 1; a
                // ground weight of 0.89 gets 0.12. Without path weight, this flat terrain would be
                // repainted as full ground and each row of the table would grow grass.
                data->SetWeight(x, z, 2, 1.0f - weight + 0.01f);
            }
        }
        Dress(data, 35.0f);
        EXPECT_EQ(data->GrassDensity(7, 9, 0), grass) << weight;
        // Only an upper bound, since noise may leave the second kind out where the first one
        // grows.
        EXPECT_LE(data->GrassDensity(7, 9, 1), grass)
            << "the second kind grows only with the first";
    }
}

TEST(GrassManagerTest, GrassCellsSampleTheTextureGridAtTheirResolutionRatio) {
    // 1024 texture cells to 512 grass cells makes a ratio of 2, so grass cell (5, 3) reads texture
    // cell (10, 6), (6, 3) reads (12, 6) and (5, 4) reads (10, 8).
    auto data = Slope(0.0f, 3, 1024);
    data->SetGrassLayers(2, 512);
    for (int z = 0; z < 1024; ++z) {
        for (int x = 0; x < 1024; ++x) {
            // Path weight everywhere stops the painter from turning the flat ground into full
            // grass-bearing weight.
            data->SetWeight(x, z, 2, 1.0f);
        }
    }
    // Only texture cell (column 10, row 6) bears grass: grass cell (row 3, column 5).
    data->SetWeight(10, 6, 0, 1.0f);
    // Column 11 falls between the sampled columns 10 and 12, so its weight must not bring grass to
    // grass column 6.
    data->SetWeight(11, 6, 0, 1.0f);
    Dress(data, 35.0f);
    EXPECT_EQ(data->GrassDensity(5, 3, 0), 1);
    EXPECT_EQ(data->GrassDensity(6, 3, 0), 0) << "texture column 12 has no grass";
    EXPECT_EQ(data->GrassDensity(5, 4, 0), 0);
}

TEST(GrassManagerTest, WithNoGrassLayersListedKindZeroCoversAllAndKindOneHasNoiseGaps) {
    auto data = Slope(0.0f, 2);
    Dress(data, 35.0f, {});
    int first = 0;
    int second = 0;
    const int side = data->DetailResolution();
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            first += data->GrassDensity(x, z, 0);
            second += data->GrassDensity(x, z, 1);
            // The row comes first in the noise arguments: cell x = 5, z = 10 reads the noise at
            // (2, 1). A value of exactly 0.5 still grows grass.
            const float noise = engine::math::PerlinNoise(static_cast<float>(z) * 0.2f,
                                                          static_cast<float>(x) * 0.2f);
            EXPECT_EQ(data->GrassDensity(x, z, 1), noise < 0.5f ? 0 : 1);
        }
    }
    EXPECT_EQ(first, side * side);
    // Makes sure both outcomes occur, which the comparison cell by cell would not show if the
    // noise stayed on one side of 0.5.
    EXPECT_GT(second, 0);
    EXPECT_LT(second, first);
}

TEST(ConfiguracionTerrainTest, SetsDistancesAndQualityAndStillsTheGrass) {
    auto data = Slope(0.0f, 2);
    // Built here rather than through Dress, because the renderer belongs to the scene and is read
    // while the scene is still alive.
    DressedScene scene("TERRENO", [&](engine::Scene& s) {
        engine::SceneObject& terrain = s.CreateObject("Terrain");
        terrain.AddComponent<engine::TerrainRenderer>(data);
        auto& settings = terrain.AddScript<rally::ConfiguracionTerrain>();
        settings.pixel_error = 8.0f;
        settings.distancia_detalles = 55.0f;
        settings.densidad_detalles = 0.5f;
        settings.base_map_distance = 300.0f;
    });
    const auto* renderer = scene.Scene().FindScript<engine::TerrainRenderer>();
    EXPECT_FLOAT_EQ(renderer->PixelError(), 8.0f);
    EXPECT_FLOAT_EQ(renderer->DetailDistance(), 55.0f);
    EXPECT_FLOAT_EQ(renderer->DetailDensity(), 0.5f);
    EXPECT_FLOAT_EQ(renderer->BaseMapDistance(), 300.0f);
    // No waving values are given above, yet all three must end at zero.
    EXPECT_FLOAT_EQ(renderer->WavingAmount(), 0.0f);
    EXPECT_FLOAT_EQ(renderer->WavingSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(renderer->WavingStrength(), 0.0f);
}

}  // namespace
