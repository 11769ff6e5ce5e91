/*
 * Checks two builders that turn a chain of points into segments: solid walls that close into a
 * ring, and trigger volumes that stay an open chain. Container creates the points as children of
 * one object and then attaches the builder, which adds its segments to that same object. Built
 * tells the two apart by skipping as many children as there were points, so both helpers must be
 * given the same count. The expected positions, directions, lengths and sign rows follow from the
 * point coordinates.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/dressing/DressingAssets.h"
#include "engine/physics/Collider.h"
#include "game/track/CreadorMuros.h"
#include "game/track/CreadorMurosTriggers.h"
#include "tests/game/track/DressingTestSupport.h"

namespace {

using dressing_test::DressedScene;
using engine::SceneObject;
using engine::Vec3;

// A container of points at `points`, carrying a builder set up by `configure`.
template <class Builder>
std::function<void(engine::Scene&)> Container(std::vector<Vec3> points,
                                              std::function<void(Builder&)> configure = {}) {
    // Both arguments are captured by value, since the scene is built after this function has
    // returned.
    return [points, configure](engine::Scene& scene) {
        SceneObject& container = scene.CreateObject("Contenedor");
        // The order of creation matters: segment k starts at point k, and the tests index the
        // walls that way.
        for (size_t k = 0; k < points.size(); ++k) {
            scene.CreateObject("Punto_" + std::to_string(k), &container).SetPosition(points[k]);
        }
        auto& builder = container.AddScript<Builder>();
        // Settings are applied once the script is already attached, so the tests rely on the
        // builder making its segments later than AddScript.
        if (configure) {
            configure(builder);
        }
    };
}

// The objects the builder added to its container, in the order it built them.
std::vector<SceneObject*> Built(engine::Scene& scene, size_t points) {
    // `points` must be the number given to Container. A smaller one would return points as if they
    // were walls, and a larger one would start past the end.
    const auto& children = scene.Find("Contenedor")->Children();
    return {children.begin() + static_cast<std::ptrdiff_t>(points), children.end()};
}

// A wall too short for signs has no children, and null is how the tests recognise it.
SceneObject* SignRow(const SceneObject& wall) {
    return wall.ChildCount() > 0 ? wall.Child(0) : nullptr;
}

// The tolerance applies to each axis separately, not to the distance between the two vectors.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance,
                const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(CreadorMurosTest, FourPointsCloseARingOfFourWallsAndFourTriggerPointsMakeThreeVolumes) {
    const std::vector<Vec3> points = {{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}};
    {
        // The inner block destroys this scene before the trigger scene is made.
        DressedScene scene("MUROS", Container<rally::CreadorMuros>(points));
        const auto walls = Built(scene.Scene(), points.size());
        ASSERT_EQ(walls.size(), 4u);
        // The closing wall runs from (0, 0, 40) back to (0, 0, 0), so its midpoint is at z = 20.
        ExpectNear(walls[3]->Position(), {0, 0, 20}, 1e-3f, "the fourth wall closes the ring");
        for (const SceneObject* wall : walls) {
            EXPECT_FLOAT_EQ(wall->LocalScale().y, 1.1f) << "the default wall height";
            EXPECT_FLOAT_EQ(wall->LocalScale().x, content::DressingAssets::kWallThickness);
            EXPECT_NE(wall->GetComponent<engine::Collider>(), nullptr) << "walls are solid";
        }
    }
    DressedScene scene("TRIGGERS", Container<rally::CreadorMurosTriggers>(points));
    const auto volumes = Built(scene.Scene(), points.size());
    ASSERT_EQ(volumes.size(), 3u) << "an open chain: no volume from the last point to the first";
    for (const SceneObject* volume : volumes) {
        // Width and height are the builder's defaults; the 40 along z is the distance between
        // neighbouring points.
        ExpectNear(volume->LocalScale(), {5, 10, 40}, 1e-3f, "default trigger size");
        const auto* collider = volume->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->IsTrigger());
    }
}

TEST(CreadorMurosTest, ThreePointRingPlacesFacesAndSignsEachWallAndExteriorReversesThem) {
    const std::vector<Vec3> points = {{0, 0, 0}, {100, 0, 0}, {100, 0, 50}};
    struct Expected {
        Vec3 position;
        Vec3 forward;
        float length;
        const char* row;
    };
    // About 111.8 m, which falls in the 80 to 210 m band and so expects the same sign row as the
    // 100 m wall. The third wall runs from (100, 0, 50) back to the origin, which makes both parts
    // of its direction negative.
    const float diagonal = std::sqrt(100.0f * 100.0f + 50.0f * 50.0f);
    const Expected expected[3] = {
        {{50, 0, 0}, {1, 0, 0}, 100.0f, "LineaLetreros_70"},
        {{100, 0, 25}, {0, 0, 1}, 50.0f, "LineaLetreros_20"},
        {{50, 0, 25}, {-100 / diagonal, 0, -50 / diagonal}, diagonal, "LineaLetreros_70"},
    };
    // Index 0 holds the normal ring and 1 the exterior one. Offsets are kept as values because
    // each scene is gone by the time they are compared.
    std::vector<Vec3> sign_sides[2];
    for (const bool exterior : {false, true}) {
        DressedScene scene("MUROS", Container<rally::CreadorMuros>(points, [exterior](auto& b) {
                               b.muro_exterior = exterior;
                           }));
        const auto walls = Built(scene.Scene(), points.size());
        ASSERT_EQ(walls.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            const std::string what =
                "wall " + std::to_string(k + 1) + (exterior ? " (exterior)" : "");
            const Expected& e = expected[k];
            ExpectNear(walls[k]->Position(), e.position, 1e-3f, what);
            // Only the facing turns round for an exterior ring; position and length are expected
            // to stay the same.
            ExpectNear(walls[k]->Forward(), exterior ? -e.forward : e.forward, 1e-3f, what);
            EXPECT_NEAR(walls[k]->LocalScale().z, e.length, 1e-3f) << what;
            const SceneObject* row = SignRow(*walls[k]);
            ASSERT_NE(row, nullptr) << what;
            EXPECT_EQ(row->Name(), e.row) << what;
            // Two of the wall's own units to its right: twice its thickness in metres.
            const Vec3 offset = row->Position() - walls[k]->Position();
            // Right() turns with the wall, so one formula serves both modes, and the offset in the
            // world comes out reversed.
            ExpectNear(offset, walls[k]->Right() * (2.0f * content::DressingAssets::kWallThickness),
                       1e-3f, what + ": sign row beside the wall");
            sign_sides[exterior ? 1 : 0].push_back(offset);
        }
    }
    for (int k = 0; k < 3; ++k) {
        ExpectNear(sign_sides[1][static_cast<size_t>(k)], -sign_sides[0][static_cast<size_t>(k)],
                   1e-3f, "an exterior ring hangs its signs on the other side");
    }
}

// Each pair of lengths straddles a threshold, and the threshold itself belongs to the longer row:
// 29.9 m has no signs while 30 m has LineaLetreros_20.
TEST(CreadorMurosTest, SignRowByWallLength) {
    const std::pair<float, std::optional<std::string>> rows[] = {
        {29.9f, std::nullopt},       {30.0f, "LineaLetreros_20"},  {79.9f, "LineaLetreros_20"},
        {80.0f, "LineaLetreros_70"}, {209.9f, "LineaLetreros_70"}, {210.0f, "LineaLetreros_200"},
    };
    for (const auto& [length, row] : rows) {
        // Two points make two walls of the same length, there and back.
        DressedScene scene("MUROS", Container<rally::CreadorMuros>({{0, 0, 0}, {length, 0, 0}}));
        const auto walls = Built(scene.Scene(), 2);
        ASSERT_EQ(walls.size(), 2u);
        for (const SceneObject* wall : walls) {
            const SceneObject* sign = SignRow(*wall);
            if (row) {
                // An assertion rather than an expectation, because the next line dereferences the
                // pointer.
                ASSERT_NE(sign, nullptr) << length;
                EXPECT_EQ(sign->Name(), *row) << length;
            } else {
                EXPECT_EQ(sign, nullptr) << length;
            }
        }
    }
}

TEST(CreadorMurosTest, SceneSetHeightsAndWidthsScaleEverySegment) {
    {
        DressedScene scene("MUROS",
                           Container<rally::CreadorMuros>({{0, 0, 0}, {20, 0, 0}, {20, 0, 20}},
                                                          [](auto& b) { b.altura_muro = 2.5f; }));
        // The closing wall, about 28.3 m long, must take the height too, not just the two 20 m
        // sides.
        for (const SceneObject* wall : Built(scene.Scene(), 3)) {
            EXPECT_FLOAT_EQ(wall->LocalScale().y, 2.5f);
        }
    }
    DressedScene scene("TRIGGERS",
                       Container<rally::CreadorMurosTriggers>({{0, 0, 0}, {0, 0, 30}}, [](auto& b) {
                           b.altura_muro_trigger = 4.0f;
                           b.anchura_muro_trigger = 2.0f;
                       }));
    const auto volumes = Built(scene.Scene(), 2);
    // Two points give a single volume in an open chain, whereas the wall builder makes two walls
    // from them.
    ASSERT_EQ(volumes.size(), 1u);
    ExpectNear(volumes[0]->LocalScale(), {2, 4, 30}, 1e-3f, "scene-set trigger size");
    ExpectNear(volumes[0]->Position(), {0, 0, 15}, 1e-3f, "at the midpoint");
}

}  // namespace
