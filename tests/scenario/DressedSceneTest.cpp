/*
 * Loads race scenes and checks what has been placed around the road: trees, stones, banners,
 * grass, the sun and the minimap. The tests are parameterised over content::RaceScenes(), so they
 * run for each entry of that list. Loading goes through the fixture, which requests the scene and
 * steps one frame to have it built. Since the dressing draws on the engine's random numbers, the
 * repeatability test sets the seed before the load and compares the placements as text.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/dressing/DressingAssets.h"
#include "content/dressing/RaceMinimap.h"
#include "content/dressing/TreeModels.h"
#include "content/scenes/RaceScenes.h"
#include "content/track/TrackNames.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/terrain/TerrainData.h"
#include "game/hud/GUICarrera.h"
#include "game/hud/MiniMap.h"
#include "game/track/Banderola.h"
#include "game/track/GestionadorArbolesCircuitos.h"
#include "game/track/GestionadorPiedrasCircuitos.h"
#include "game/track/GrassManager.h"
#include "game/track/SueloEscenario.h"
#include "tests/support/EstadoLimpio.h"

namespace content {
// Has to live in the namespace of RaceSceneEntry, where googletest finds it by the argument's
// type; failures then show the scene's name instead of raw bytes.
inline void PrintTo(const RaceSceneEntry& entry, std::ostream* out) {
    *out << entry.name;
}
}  // namespace content

namespace {

using engine::SceneObject;
using rally::GestionadorArbolesCircuitos;

class DressedSceneTest : public rally_test::JuegoTestConParametro<content::RaceSceneEntry> {
  protected:
    // Registers the content but loads nothing, so a test can still set the seed before its scene
    // is built.
    void SetUp() override { content::RegisterContent(runtime_); }

    // Use the returned scene only until the next Load, which puts another in its place.
    engine::Scene& Load(const std::string& name) {
        runtime_.GetLoader().Load(name);
        host_.Step();
        return runtime_.ActiveScene();
    }

    // Every placed tree, stone and banner: what it is and where it stands.
    std::vector<std::string> Placements(const std::string& name, std::uint64_t seed) {
        // The seed comes before the load because the placing happens while the scene is built and
        // started.
        engine::Random::Seed(seed);
        engine::Scene& scene = Load(name);
        std::vector<std::string> placed;
        // Turns an object into a line of name, position, turn about y and x scale. std::to_string
        // keeps six decimals, so an x of 12.5 reads "12.500000", and a failed comparison prints
        // readable text.
        const auto describe = [&placed](const SceneObject& o) {
            const engine::Vec3 p = o.Position();
            const engine::Vec3 e = o.EulerAngles();
            placed.push_back(o.Name() + " " + std::to_string(p.x) + " " + std::to_string(p.y) +
                             " " + std::to_string(p.z) + " " + std::to_string(e.y) + " " +
                             std::to_string(o.LocalScale().x));
        };
        // Trees, then stones, then banners: the lists are compared element by element, so the
        // order of collection is part of the result.
        for (const char* container : {GestionadorArbolesCircuitos::kContenedorArboles,
                                      rally::GestionadorPiedrasCircuitos::kContenedorPiedras}) {
            for (const SceneObject* o : scene.Find(container)->Children()) {
                describe(*o);
            }
        }
        for (const auto* banners : scene.FindAllScripts<rally::Banderola>()) {
            describe(*banners->banderola_0);
            describe(*banners->banderola_1);
        }
        return placed;
    }

    engine::Runtime runtime_;
    engine::HeadlessHost host_{runtime_, 0.02f};
};

TEST_P(DressedSceneTest, TreesOfTheCountryStonesOffTheRoadSunAndMinimap) {
    const std::string name = GetParam().name;
    engine::Scene& scene = Load(name);

    std::set<std::string> species;
    // The scene's name selects a combination, the combination gives indices into
    // TreeModels::All(), and the names found there are the species allowed in this scene.
    for (const int k : GestionadorArbolesCircuitos::IndicesCombinacion(
             GestionadorArbolesCircuitos::CombinacionDeEscena(name))) {
        species.insert(content::TreeModels::All()[static_cast<size_t>(k)].name);
    }
    const auto& trees = scene.Find(GestionadorArbolesCircuitos::kContenedorArboles)->Children();
    EXPECT_GT(trees.size(), 300u);
    for (const SceneObject* tree : trees) {
        EXPECT_EQ(species.count(tree->Name()), 1u) << tree->Name();
        EXPECT_EQ(tree->Layer(), content::DressingAssets::kSceneryLayer);
    }

    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(scene);
    const auto& stones =
        scene.Find(rally::GestionadorPiedrasCircuitos::kContenedorPiedras)->Children();
    EXPECT_GT(stones.size(), 20u);
    for (const SceneObject* stone : stones) {
        engine::RaycastHit hit;
        const engine::Vec3 p = stone->Position();
        // Looks straight down from y = 200 over a distance of 1000, so it covers heights from 200
        // to -800. The first thing hit must be base ground: a stone standing on the road would
        // report the road instead.
        ASSERT_TRUE(physics.Raycast({p.x, 200, p.z}, {0, -1, 0}, 1000, hit));
        EXPECT_TRUE(rally::suelo_escenario::EsBase(hit.object->Tag()))
            << "stone on " << hit.object->Name();
        EXPECT_NEAR(p.y, hit.point.y, 1e-3f) << "stone on the ground";
    }

    const SceneObject* sun = scene.Find("Luz_1");
    ASSERT_NE(sun, nullptr);
    EXPECT_NE(sun->GetComponent<engine::Light>(), nullptr);

    const auto* gui = scene.FindScript<rally::GUICarrera>();
    ASSERT_NE(gui, nullptr);
    // The HUD holds both maps. The kind of scene decides which must be shown and which hidden, and
    // also the camera size expected below.
    const bool circuit = GetParam().kind == content::RaceSceneKind::Circuit;
    const SceneObject* shown = circuit ? gui->minimap_rallycross : gui->minimap;
    const SceneObject* hidden = circuit ? gui->minimap : gui->minimap_rallycross;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->ActiveInHierarchy());
    EXPECT_FALSE(hidden->ActiveInHierarchy());
    const auto* map = shown->GetComponent<rally::MiniMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(map->camara->OrthographicSize(), circuit ? 500.0f : 100.0f);
    EXPECT_FALSE(map->camara->SeesLayer(content::DressingAssets::kSceneryLayer))
        << "the map shows the ground, the road and the cars, not the trees";

    // The player's views (chase and cockpit) see the trees and the mountains, never the map's
    // markers.
    int views = 0;
    // Orthographic cameras, such as a map's, are skipped; what remains are the perspective views
    // the player looks through.
    for (const engine::Camera* view : scene.FindAllScripts<engine::Camera>(true)) {
        if (view->Orthographic()) {
            continue;
        }
        ++views;
        EXPECT_TRUE(view->SeesLayer(content::DressingAssets::kSceneryLayer));
        EXPECT_FALSE(view->SeesLayer(content::DressingAssets::kMinimapLayer));
        EXPECT_FALSE(view->SeesLayer(content::RaceMinimap::kCircuitMarkerLayer));
        EXPECT_GE(view->FarClip(), content::RaceMinimap::kFarClip);
    }
    // Keeps the loop from passing because it found no perspective camera to check.
    EXPECT_GE(views, 2);
}

TEST_P(DressedSceneTest, GrassGrowsOnlyWhereTheGroundBearsIt) {
    engine::Scene& scene = Load(GetParam().name);
    const auto* terrain = scene.FindScript<engine::TerrainRenderer>();
    ASSERT_NE(terrain, nullptr);
    const engine::TerrainData& data = *terrain->Data();
    const int side = data.DetailResolution();
    // Grass cells and ground weights have grids of different fineness. With 512 cells and 1024
    // weights a side the ratio is 2, and cell (10, 20) reads weight (20, 40). The weight grid must
    // be at least as fine, or the integer division gives 0.
    const int ratio = data.WeightResolution() / side;
    int grass = 0;
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            const int density = data.GrassDensity(x, z, 0);
            grass += density;
            if (density > 0) {
                // Grass needs ground layer 0 at a weight of at least 0.9. ASSERT ends the test at
                // the first bad cell instead of reporting thousands.
                ASSERT_GE(data.Weight(x * ratio, z * ratio, 0), 0.9f) << x << ", " << z;
            }
        }
    }
    // Snow, sand and bare dirt grow none; grassland mostly grass.
    if (scene.FindScript<rally::GrassManager>() != nullptr) {
        // The sum is of densities, not of cells with grass: for a side of 512 it must exceed
        // 65536.
        EXPECT_GT(grass, side * side / 4) << "the ground beside the road is mostly grass";
    } else {
        EXPECT_EQ(grass, 0);
    }
}

TEST_P(DressedSceneTest, TheSameSeedDressesTheSceneTheSameWay) {
    const std::string name = GetParam().name;
    const auto first = Placements(name, 42);
    const auto again = Placements(name, 42);
    // A different seed must change the result; otherwise a layout that ignores the seed would pass
    // the comparison of the first two.
    const auto other = Placements(name, 43);
    // Two empty lists would also be equal, so the first must hold something.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

// The scene's name becomes part of the test's name, so the names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RaceScenes, DressedSceneTest, ::testing::ValuesIn(content::RaceScenes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
