#include "content/scenes/RaceScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "content/scenes/RaceSceneBuilder.h"
#include "content/track/TrackBuilder.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/core/Scene.h"
#include "game/menus/EscenaSeleccionPruebaRallyCross.h"
#include "game/names/Nombres.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"
#include "tests/game/track/TrackTestSupport.h"

namespace {

namespace names = content::track_names;
using content::RaceSceneBuilder;
using content::TrackInfo;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class RaceScenesTest : public ::testing::Test {
  protected:
    static const TrackInfo& Info(const engine::Scene& scene) {
        return *scene.Find(names::kTrack)->GetComponent<TrackInfo>();
    }
    // Builds every circuit's scene in turn, in the calendar's order, and hands it to `check`
    // with the circuit's index and track; returns how many circuits there were.
    template <typename Check>
    static int ForEachCircuit(Check check) {
        int index = 0;
        for (const content::RaceSceneEntry& entry : content::RaceScenes()) {
            if (entry.kind != content::RaceSceneKind::Circuit) {
                continue;
            }
            SCOPED_TRACE(entry.name);
            const track_test::LoadedScene loaded(entry.name);
            check(entry, index++, loaded.Scene(), Info(loaded.Scene()));
        }
        return index;
    }
    // Metres along the road of the point nearest to `p`, and its offset to the road's right.
    static std::pair<float, float> RoadCoordinates(const TrackInfo& info, const Vec3& p) {
        const auto& s = info.Road().Samples()[static_cast<size_t>(info.Road().NearestSample(p))];
        const Vec3 d = p - s.position;
        return {s.distance + glm::dot(d, s.forward), glm::dot(d, s.right)};
    }
    static constexpr const char* kStage = "RALLY_0_ETAPA_1_GRAN_BRETANA";
    static constexpr const char* kCircuit = "CIRCUITO_RALLYCROSS_0";
};

TEST_F(RaceScenesTest, StageRunsAboutThreeKilometresOfGravelFromTheStartToTheFinish) {
    const track_test::LoadedScene loaded(kStage);
    engine::Scene* stage_scene = &loaded.Scene();
    const TrackInfo& info = Info(*stage_scene);
    const auto start =
        RoadCoordinates(info, stage_scene->Find(rally::nombres::kPuntoPlayer)->Position());
    const auto finish = RoadCoordinates(info, stage_scene->Find(names::kFinish)->Position());
    EXPECT_NEAR(finish.first - start.first, 3000.0f, 200.0f);
    EXPECT_NEAR(start.second, 0.0f, 0.01f);
    EXPECT_NEAR(finish.second, 0.0f, 0.01f);
    const SceneObject* road = stage_scene->Find(names::kRoad);
    ASSERT_GT(road->ChildCount(), 0);
    for (const SceneObject* piece : road->Children()) {
        EXPECT_EQ(piece->Tag(), rally::nombres::kTierra);
    }
    EXPECT_EQ(stage_scene->Find(rally::nombres::kTerreno)->Tag(), rally::nombres::kBaseTierra);
    EXPECT_TRUE(info.Route().Empty());
}

TEST_F(RaceScenesTest, FinishVolumeSpansTheWholeRoad) {
    const track_test::LoadedScene loaded(kStage);
    engine::Scene* stage_scene = &loaded.Scene();
    const TrackInfo& info = Info(*stage_scene);
    const SceneObject& finish = *stage_scene->Find(names::kFinish);
    const auto along = RoadCoordinates(info, finish.Position()).first;
    const auto s = info.Road().At(along);
    for (const float side : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
        const Vec3 on_road = s.position + s.right * (side * 4.0f) + Vec3(0, 0.8f, 0);
        EXPECT_TRUE(track_test::InsideVolume(finish, on_road)) << side;
    }
}

// A car on the road never touches a boundary volume, and one that leaves the road on either
// side runs into one.
TEST_F(RaceScenesTest, BoundaryVolumesLineBothSidesOfTheStageClearOfTheRoad) {
    const track_test::LoadedScene loaded(kStage);
    engine::Scene* stage_scene = &loaded.Scene();
    const TrackInfo& info = Info(*stage_scene);
    const SceneObject& boundaries = *stage_scene->Find(names::kBoundaries);
    const float half = 4.0f;
    auto touched = [&](const Vec3& p) {
        for (const SceneObject* volume : boundaries.Children()) {
            if (track_test::InsideVolume(*volume, p)) {
                return true;
            }
        }
        return false;
    };
    const float end = info.Road().Length() - 8.0f;
    for (float d = 8.0f; d < end; d += 7.0f) {
        const auto s = info.Road().At(d);
        for (const float lateral : {-half, 0.0f, half}) {
            ASSERT_FALSE(touched(s.position + s.right * lateral + Vec3(0, 1, 0)))
                << "on the road at " << d << ", " << lateral;
        }
        for (const float side : {-1.0f, 1.0f}) {
            ASSERT_TRUE(touched(s.position + s.right * (side * (half + 7.0f)) + Vec3(0, 1, 0)))
                << "off the road at " << d << ", side " << side;
        }
    }
    // Both ends of the road are closed too.
    for (const float d : {1.0f, info.Road().Length() - 1.0f}) {
        EXPECT_TRUE(touched(info.Road().At(d).position + Vec3(0, 1, 0))) << d;
    }
}

TEST_F(RaceScenesTest, CircuitLapIsAboutOneKilometreOfAsphaltAndGravel) {
    const track_test::LoadedScene loaded(kCircuit);
    engine::Scene* circuit_scene = &loaded.Scene();
    const TrackInfo& info = Info(*circuit_scene);
    EXPECT_TRUE(info.Road().Closed());
    EXPECT_NEAR(info.Road().Length(), 1000.0f, 100.0f);
    std::set<std::string> surfaces;
    for (const SceneObject* piece : circuit_scene->Find(names::kRoad)->Children()) {
        surfaces.insert(piece->Tag());
    }
    EXPECT_EQ(surfaces, (std::set<std::string>{rally::nombres::kAsfalto, rally::nombres::kTierra}));
}

TEST_F(RaceScenesTest, PlayerStartsInsideTheGridAndTheComputerCarsTakeTheOtherPlaces) {
    const track_test::LoadedScene loaded(kCircuit);
    engine::Scene* circuit_scene = &loaded.Scene();
    const TrackInfo& info = Info(*circuit_scene);
    const int player_place = content::CircuitDesign{}.grid_place;
    ASSERT_GT(player_place, 0) << "cars start ahead of the player";
    ASSERT_LT(player_place, RaceSceneBuilder::kGridPlaces - 1) << "and behind him";
    const float front =
        RoadCoordinates(
            info, circuit_scene->Find(rally::nombres::kPrefijoPuntoParrilla + std::string("0"))
                      ->Position())
            .first;
    int computer_car = 0;
    for (int place = 0; place < RaceSceneBuilder::kGridPlaces; ++place) {
        const std::string name = place == player_place ? std::string(rally::nombres::kPuntoPlayer)
                                                       : rally::nombres::kPrefijoPuntoParrilla +
                                                             std::to_string(computer_car++);
        const SceneObject* point = circuit_scene->Find(name);
        ASSERT_NE(point, nullptr) << name;
        const auto [along, lateral] = RoadCoordinates(info, point->Position());
        const float behind =
            place == 0 ? 0.0f
                       : RaceSceneBuilder::kGridFirstRow + 6.0f * static_cast<float>(place - 1);
        EXPECT_NEAR(front - along, behind, 0.05f) << name;
        EXPECT_NEAR(
            lateral,
            3.5f * static_cast<float>(RaceSceneBuilder::kGridLanes[static_cast<size_t>(place)] - 1),
            0.05f)
            << name;
        EXPECT_GT(glm::dot(point->Forward(), info.Road().At(along).forward), 0.999f) << name;
    }
    // The start and finish line lies ahead of the whole field.
    EXPECT_GT(std::fmod(info.FinishDistance() - front + info.Road().Length(), info.Road().Length()),
              0.0f);
}

TEST_F(RaceScenesTest, EveryCarHasNineCheckpointsThreePerLapOnlyTheFirstActive) {
    const track_test::LoadedScene loaded(kCircuit);
    engine::Scene* circuit_scene = &loaded.Scene();
    const TrackInfo& info = Info(*circuit_scene);
    const float lap = info.Road().Length();
    const float line = info.FinishDistance();
    for (int car = 0; car <= 9; ++car) {
        const std::string tag = rally::nombres::TagCoche(car);
        const SceneObject* chain = circuit_scene->FindIncludingInactive(names::kChainPrefix + tag);
        ASSERT_NE(chain, nullptr) << tag;
        ASSERT_EQ(chain->ChildCount(), 9) << tag;
        for (int k = 0; k < 9; ++k) {
            const SceneObject& checkpoint = *chain->Child(k);
            EXPECT_EQ(checkpoint.ActiveSelf(), k == 0) << tag << " " << k;
            // Past the start line, checkpoints k of every lap lie a third, two thirds and a
            // whole lap along.
            const float along = RoadCoordinates(info, checkpoint.Position()).first;
            const float from_line = std::fmod(along - line + 2.0f * lap, lap);
            const float expected = lap * static_cast<float>(k % 3 + 1) / 3.0f;
            EXPECT_NEAR(
                std::min(std::abs(from_line - expected), lap - std::abs(from_line - expected)),
                0.0f, 0.5f)
                << tag << " " << k;
        }
    }
    const std::string first =
        circuit_scene->Find(names::kChainPrefix + std::string("Player"))->Name();
    EXPECT_EQ(first, "ContenedorPosicionadores_Player");
    EXPECT_NE(circuit_scene->FindIncludingInactive("ContenedorPosicionadores_Player_IA_8"),
              nullptr);
}

TEST_F(RaceScenesTest, CircuitCarriesItsRouteOnTheRoad) {
    const track_test::LoadedScene loaded(kCircuit);
    engine::Scene* circuit_scene = &loaded.Scene();
    const TrackInfo& info = Info(*circuit_scene);
    const auto& route = info.Route().Waypoints();
    const SceneObject& parent = *circuit_scene->Find(names::kWaypoints);
    ASSERT_EQ(parent.ChildCount(), static_cast<int>(route.size()));
    EXPECT_EQ(parent.Position(), Vec3(0.0f));
    for (size_t i = 0; i < route.size(); ++i) {
        const SceneObject& point = *parent.Child(static_cast<int>(i));
        EXPECT_EQ(point.Name(), names::kWaypointPrefix + std::to_string(i));
        // Across the road it sits where the route put it: towards the outside of a bend by as
        // much as a computer car would cut it, on the centre line along a straight.
        const float shift =
            content::WaypointRoute::OutwardShift(info.Road(), route[i].distance, {});
        // (Measured from the nearest centre-line sample, which in a tight bend lies a little
        // along from the waypoint's own.)
        EXPECT_NEAR(RoadCoordinates(info, point.Position()).second, shift, 0.1f);
        // Each waypoint settles onto the road surface straight below its route point (the
        // route's height is the centre line's; a banked road lies a little off it beside).
        const Vec3 offset = point.Position() - route[i].position;
        EXPECT_LT(glm::length(Vec2(offset.x, offset.z)), 1e-3f);
        EXPECT_NEAR(offset.y, 0.0f, 0.05f + 0.1f * std::abs(shift));
        // Its scale across the road sets how far apart the computer cars' lanes lie.
        EXPECT_FLOAT_EQ(point.LocalScale().x, route[i].lane_scale);
    }
}

TEST_F(RaceScenesTest, StartPointsStandHalfAMetreAboveTheRoad) {
    for (const char* name : {kStage, kCircuit}) {
        const track_test::LoadedScene loaded(name);
        const engine::Scene* scene = &loaded.Scene();
        const TrackInfo& info = Info(*scene);
        const Vec3 p = scene->Find(rally::nombres::kPuntoPlayer)->Position();
        const auto s = info.Road().At(RoadCoordinates(info, p).first);
        EXPECT_NEAR(p.y - s.position.y, content::RoadGeometry::kSurfaceLift + 0.5f, 0.05f)
            << scene->Name();
    }
}

// Every circuit is a closed lap of 0.8 to 1.5 km whose main surface is the one its panel in the
// event selection shows, hill circuits climbing for real, with a closed route whose lanes lie
// on the drivable ground that the checkpoint gates span, the gates reaching over the ground
// beside it.
TEST_F(RaceScenesTest, CircuitsAreShortLapsOfThePanelsSurfaceWithTheirRouteOnTheRoad) {
    const int circuits = ForEachCircuit([](const content::RaceSceneEntry& entry, int index,
                                           const engine::Scene& scene, const TrackInfo& info) {
        const content::RoadSpline& road = info.Road();
        EXPECT_TRUE(road.Closed());
        EXPECT_GE(road.Length(), 800.0f);
        EXPECT_LE(road.Length(), 1500.0f);

        std::map<std::string, float> share;
        for (const SceneObject* piece : scene.Find(names::kRoad)->Children()) {
            share[piece->Tag()] += 0.0f;
        }
        const auto read = content::ReadRaceSceneRecord(entry.name);
        const auto& stretches = read.record.circuit.layout.stretches;
        for (size_t i = 0; i < stretches.size(); ++i) {
            const float end = i + 1 < stretches.size() ? stretches[i + 1].start : road.Length();
            share[stretches[i].tag] += std::min(end, road.Length()) - stretches[i].start;
        }
        const auto main = std::max_element(share.begin(), share.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                          })->first;
        const std::string& panel = rally::EscenaSeleccionPruebaRallyCross::Superficie(index);
        float lowest = 1e9f;
        float highest = -1e9f;
        for (const auto& sample : road.Samples()) {
            lowest = std::min(lowest, sample.position.y);
            highest = std::max(highest, sample.position.y);
        }
        if (panel == rally::TextoJuego::asfalto) {
            EXPECT_EQ(main, rally::nombres::kAsfalto);
        } else if (panel == rally::TextoJuego::tierra) {
            EXPECT_EQ(main, rally::nombres::kTierra);
        } else {
            EXPECT_GE(highest - lowest, 15.0f) << "a hill circuit climbs";
        }

        const auto& route = info.Route().Waypoints();
        ASSERT_GE(route.size(), 3u);
        // A car takes the next waypoint 30 m before it reaches a lane point, so a point half a
        // metre beyond the drivable ground still keeps its path on it.
        constexpr float kReachedEarly = 0.5f;
        const float half = 0.5f * read.record.circuit.layout.width +
                           content::TrackBuilder::kGateOverhang + kReachedEarly;
        for (size_t i = 0; i < route.size(); ++i) {
            EXPECT_EQ(route[i].next, static_cast<int>((i + 1) % route.size())) << i;
            const float lateral = RoadCoordinates(info, route[i].position).second;
            EXPECT_LE(
                std::abs(lateral) + content::RaceSceneBuilder::kLaneOffset * route[i].lane_scale,
                half)
                << i;
        }
        // No barrier stands beside a circuit: its checkpoints reach over the ground a car is
        // pushed onto in a corner.
        const SceneObject* chain =
            scene.FindIncludingInactive(names::kChainPrefix + std::string("Player"));
        ASSERT_NE(chain, nullptr);
        for (const SceneObject* gate : chain->Children()) {
            EXPECT_NEAR(
                gate->LocalScale().x,
                read.record.circuit.layout.width + 2.0f * read.record.circuit.checkpoint_reach,
                0.01f)
                << gate->Name();
        }
    });
    EXPECT_EQ(circuits, rally::VariablesGlobales::kNumeroCircuitosRallyCross);
}

// Cars run wide over a circuit's open ground, up to 15 m beyond its edges: the flags, signs,
// turbines and chevrons stand beyond that, where no car that is racing goes.
TEST_F(RaceScenesTest, CircuitPropsStandBeyondTheRunOff) {
    constexpr float kRunOff = 15.0f;
    const std::set<std::string> props = {"Molino", "Rotor", "CartelGiratorio", "Bandera",
                                         "Flechas"};
    ForEachCircuit([&](const content::RaceSceneEntry& entry, int, const engine::Scene& scene,
                       const TrackInfo& info) {
        const float width = content::ReadRaceSceneRecord(entry.name).record.circuit.layout.width;
        int found = 0;
        for (const SceneObject* object : scene.Roots()) {
            if (props.count(object->Name()) == 0) {
                continue;
            }
            ++found;
            EXPECT_GT(std::abs(RoadCoordinates(info, object->Position()).second),
                      0.5f * width + kRunOff)
                << object->Name();
        }
        EXPECT_GE(found, 5) << "four props by the start and chevrons at the sharpest bends";
    });
}

}  // namespace
