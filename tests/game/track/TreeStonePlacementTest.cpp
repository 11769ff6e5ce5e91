/*
 * Checks where the tree and stone managers plant, by building small scenes out of tagged slabs of
 * ground and looking at what stands on them afterwards. The planting tests read the children of
 * the manager's container object, while the road tests call the tree manager's probe directly and
 * need neither prefabs nor container. The ground's tag, its tilt and its distance from the probe
 * decide the outcome, so several cases sit in pairs on either side of a limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/dressing/DressingAssets.h"
#include "content/dressing/TreeModels.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/track/GestionadorArbolesCircuitos.h"
#include "game/track/GestionadorPiedrasCircuitos.h"
#include "game/track/SueloEscenario.h"
#include "tests/game/track/DressingTestSupport.h"

namespace {

using dressing_test::DressedScene;
using dressing_test::Ground;
using engine::SceneObject;
using engine::Vec3;
using rally::GestionadorArbolesCircuitos;
using rally::GestionadorPiedrasCircuitos;

// The tree manager with the game's ten species, over `ground`.
std::function<void(engine::Scene&)> Forest(std::function<void(engine::Scene&)> ground) {
    // The ground is captured by value because the returned function outlives the parameter. It is
    // laid first, then the container, then the manager that fills it.
    return [ground](engine::Scene& scene) {
        ground(scene);
        scene.CreateObject(GestionadorArbolesCircuitos::kContenedorArboles);
        auto& trees = scene.CreateObject("Arboles").AddScript<GestionadorArbolesCircuitos>();
        for (int k = 0; k < content::TreeModels::kSpecies; ++k) {
            // Pushed in species order, so index k here is species k, the numbering that the
            // expected combinations use. The array takes raw pointers, so something else must keep
            // the templates alive.
            trees.array_prefabs_arboles.push_back(content::DressingAssets::Tree(k).get());
        }
    };
}

// The container must exist, as Forest makes sure, because the result of Find is used unchecked.
// The pointers are good only while the scene lives.
std::vector<SceneObject*> Trees(engine::Scene& scene) {
    return scene.Find(GestionadorArbolesCircuitos::kContenedorArboles)->Children();
}

// Reaches from -65 to 1535 on both x and z (735 ± 800), with no road anywhere.
void FlatField(engine::Scene& scene) {
    Ground(scene, "BaseTierra", {735, 0, 735}, {1600, 2, 1600});
}

TEST(GestionadorArbolesTest, EveryTreeIsOfTheScenesCombination) {
    // The scene's name alone picks the species. A name with no combination of its own, like the
    // last row, must give {0, 4}.
    const std::pair<const char*, std::set<int>> rows[] = {
        {"RALLY_8_ETAPA_2_KENYA", {2, 3, 5, 7, 8}}, {"RALLY_1_ETAPA_1_FINLANDIA", {0, 4, 7}},
        {"CIRCUITO_RALLYCROSS_7", {2, 3, 5, 7, 8}}, {"RALLY_8_ETAPA_2_FINLANDIA", {0, 4}},
        {"ESCENA_SIN_COMBINACION", {0, 4}},
    };
    const auto& species = content::TreeModels::All();
    for (const auto& [name, indices] : rows) {
        // Seeded inside the loop and before the scene is built, so a row draws the same numbers
        // whatever rows ran before it.
        engine::Random::Seed(5);
        DressedScene scene(name, Forest(FlatField));
        std::set<std::string> wanted;
        for (const int k : indices) {
            wanted.insert(species[static_cast<size_t>(k)].name);
        }
        std::set<std::string> grown;
        const auto trees = Trees(scene.Scene());
        // Every spot of a flat field away from any road takes a tree.
        EXPECT_EQ(trees.size(), 2500u) << name;
        for (const SceneObject* tree : trees) {
            grown.insert(tree->Name());
            // The size is drawn between 0.8 and 1.5; the small margin only allows for float
            // rounding.
            EXPECT_GE(tree->LocalScale().x, 0.8f - 1e-4f);
            EXPECT_LE(tree->LocalScale().x, 1.5f + 1e-4f);
            EXPECT_NEAR(tree->Position().y, 0.0f, 1e-3f) << "standing on the ground";
        }
        // Equal sets fail both for a species that should not be here and for a wanted one that
        // never grew.
        EXPECT_EQ(grown, wanted) << name;
    }
}

// The probe answers true when there is road within reach. It looks along the x and z axes, so a
// road that is closer than 10 m on a diagonal can go unnoticed, and the last row holds it to that.
TEST(GestionadorArbolesTest, RoadProbesReachTenMetresAlongTheAxesOnly) {
    struct Row {
        const char* what;
        Vec3 centre;
        // The road's direction, degrees from +z towards +x.
        float heading;
        bool near;
    };
    // Puts the centre at about (9.9, 9.9), 14 m from the spot, so the near edge is 14 - 5 = 9 m
    // away. Along either axis that edge is only met at 9 × √2 ≈ 12.7 m, beyond the 10 m reach.
    const float d = 14.0f / std::sqrt(2.0f);
    // A road 10 m wide whose near edge lies 9 or 11 m from the spot.
    const Row rows[] = {
        {"edge 9 m along +x", {14, 0, 0}, 0.0f, true},
        {"edge 11 m along +x", {16, 0, 0}, 0.0f, false},
        {"edge 9 m along -z", {0, 0, -14}, 90.0f, true},
        {"edge 9 m on a diagonal", {d, 0, d}, 135.0f, false},
    };
    for (const Row& row : rows) {
        DressedScene scene("CARRETERA", [&row](engine::Scene& s) {
            SceneObject& road = Ground(s, "Asfalto", row.centre, {10, 1, 200});
            road.SetLocalEulerAngles({0, row.heading, 0});
            s.CreateObject("Arboles").AddScript<GestionadorArbolesCircuitos>();
        });
        auto* trees = scene.Scene().FindScript<GestionadorArbolesCircuitos>();
        EXPECT_EQ(trees->ArbolCercanoCarretera({0, 200, 0}, 10.0f), row.near) << row.what;
    }
}

// A car waiting on the grid covers the road under a probe: the probe sees the road through it,
// so no tree grows beside the start.
TEST(GestionadorArbolesTest, RoadProbesSeeTheRoadUnderACar) {
    DressedScene scene("PARRILLA", [](engine::Scene& s) {
        Ground(s, "Asfalto", {14, 0, 0}, {10, 1, 200});
        Ground(s, "BaseTierra", {-30, 0, 0}, {50, 1, 200});
        // The asphalt spans x from 9 to 19, so the probe 10 m along +x comes down at x = 10, right
        // where the first car stands. The second car does the same over bare ground.
        for (const Vec3& at : {Vec3(10, 0.8f, 0), Vec3(-30, 0.8f, 0)}) {
            SceneObject& car = s.CreateObject("Coche");
            car.SetPosition(at);
            car.AddComponent<engine::RigidBody>(1200.0f);
            car.AddComponent<engine::BoxCollider>(Vec3(1.8f, 1.4f, 4.2f));
        }
        s.CreateObject("Arboles").AddScript<GestionadorArbolesCircuitos>();
    });
    auto* trees = scene.Scene().FindScript<GestionadorArbolesCircuitos>();
    EXPECT_TRUE(trees->ArbolCercanoCarretera({0, 200, 0}, 10.0f));
    engine::RaycastHit hit;
    // The ray must hit something before its object can be read. Had it stopped at the car, the tag
    // would not be the ground's.
    ASSERT_TRUE(rally::suelo_escenario::RayoAbajo(scene.Scene(), -30.0f, 0.0f, hit));
    ASSERT_NE(hit.object, nullptr);
    EXPECT_EQ(hit.object->Tag(), "BaseTierra") << "the ground under a parked car";
}

// Stone spots over ground of each kind; the stones that each spot ends up with.
std::vector<int> StonesOnSpots(const std::vector<std::pair<std::string, float>>& grounds) {
    DressedScene scene("PIEDRAS", [&grounds](engine::Scene& s) {
        for (size_t k = 0; k < grounds.size(); ++k) {
            // Slabs 20 m wide every 50 m leave 30 m gaps between flat ones, so a spot can only
            // find its own ground.
            const float x = 50.0f * static_cast<float>(k);
            Ground(s, grounds[k].first, {x, 0, 0}, {20, 2, 20}, grounds[k].second);
            SceneObject& spot = s.CreateObject("Punto_" + std::to_string(k));
            spot.SetTag(GestionadorPiedrasCircuitos::kTagPuntoPiedra);
            spot.SetPosition({x, 5, 0});
        }
        s.CreateObject(GestionadorPiedrasCircuitos::kContenedorPiedras);
        auto& stones = s.CreateObject("Piedras").AddScript<GestionadorPiedrasCircuitos>();
        stones.array_prefabs_piedras.push_back(content::DressingAssets::Stone(0).get());
    });
    std::vector<int> counts(grounds.size(), 0);
    for (const SceneObject* stone :
         scene.Scene().Find(GestionadorPiedrasCircuitos::kContenedorPiedras)->Children()) {
        // Takes a stone back to its spot by rounding: one at x = 103 gives 2.06, so spot 2. A
        // stone may sit off its spot and still be counted right while it is less than 25 m away.
        const size_t k = static_cast<size_t>(std::lround(stone->Position().x / 50.0f));
        ++counts[k];
        EXPECT_GE(stone->LocalScale().x, 0.5f - 1e-4f);
        EXPECT_LE(stone->LocalScale().x, 2.0f + 1e-4f);
    }
    return counts;
}

// BaseTierra and BaseNieve take stones while Tierra and Asfalto refuse them, and a 30-degree slope
// passes where 40 does not. The refused spots come before the last good one, to show that a
// refusal does not end the planting.
TEST(GestionadorPiedrasTest, OnlyOffRoadGroundFlatEnoughTakesAStone) {
    const auto counts = StonesOnSpots({{"Tierra", 0.0f},
                                       {"BaseTierra", 0.0f},
                                       {"BaseNieve", 30.0f},
                                       {"BaseTierra", 40.0f},
                                       {"Asfalto", 0.0f},
                                       {"BaseNieve", 0.0f}});
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 0, 0, 1}))
        << "no stone on a road or a 40-degree slope; the spots after them still get theirs";
}

// The tilted slab is the only ground in the scene, so any tree at all must have grown on the
// slope, and none may at 40 degrees.
TEST(GestionadorArbolesTest, TreesGrowOnThirtyDegreeSlopesButNotOnForty) {
    for (const auto& [tilt, grows] : {std::pair{30.0f, true}, std::pair{40.0f, false}}) {
        DressedScene scene("LADERA", Forest([tilt](engine::Scene& s) {
                               Ground(s, "BaseTierra", {200, 0, 200}, {120, 2, 120}, tilt);
                           }));
        EXPECT_EQ(!Trees(scene.Scene()).empty(), grows) << tilt << " degrees";
    }
}

}  // namespace
