// The recovery button at random moments of five stages, after the car has been thrown off the
// road: each time the car stands on the road's centre line where it last was on the road,
// facing along it, still, with the chase camera behind it in the very frame of the tap.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiRect.h"
#include "game/names/Nombres.h"
#include "game/vehicle/SistemaVoltearCoche.h"
#include "tests/scenario/CalibrationRun.h"

namespace {

namespace names = content::track_names;

float Rumbo(const engine::Vec3& v) {
    return std::atan2(v.x, v.z);
}

float DiferenciaGrados(float a, float b) {
    return std::abs(std::remainder(a - b, 2.0f * engine::math::kPi)) * engine::math::kRadToDeg;
}

class RecuperacionCarreteraTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RecuperacionCarreteraTest, PutsTheCarOnTheCentreLineFacingAlongTheRoad) {
    calibration::CalibrationRun run(calibration::kEntryCar, rally::Categoria::A3);
    ASSERT_TRUE(run.Start(GetParam()));
    engine::Scene& scene = run.Scene();
    const content::TrackInfo& info = *scene.Find(names::kTrack)->GetComponent<content::TrackInfo>();
    engine::SceneObject* car = scene.FindWithTag(rally::nombres::kTagPlayer);
    ASSERT_NE(car, nullptr);
    auto* body = car->GetComponent<engine::RigidBody>();
    const engine::SceneObject* camera = scene.Find("CamaraExterior");
    const engine::SceneObject* button = scene.Find("BotonVoltearCoche");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(button, nullptr);
    const engine::Vec2 at = button->GetComponent<engine::UiRect>()->ScreenCenter();
    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(GetParam())));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);

    for (int moment = 0; moment < 10; ++moment) {
        run.Host().RunFor(2.0f + 6.0f * unit(random));
        // Off the road: thrown sideways onto the ground beside it, turned any way, still
        // moving, and left there a moment.
        const auto& here =
            info.Road().Samples()[static_cast<size_t>(info.Road().NearestSample(car->Position()))];
        const float side = (unit(random) < 0.5f ? -1.0f : 1.0f) * (9.0f + 14.0f * unit(random));
        const engine::Vec3 thrown = here.position + here.right * side + engine::Vec3(0, 1.0f, 0);
        body->Teleport(thrown, engine::math::Euler(0.0f, 360.0f * unit(random), 0.0f));
        body->SetVelocity(engine::Vec3(8.0f * unit(random), 0.0f, 8.0f * unit(random)));
        run.Host().RunFor(0.2f + 1.5f * unit(random));

        // The tap: the button acts as the finger lifts, and what it did shows in that frame.
        engine::Input::InjectTouchDown(1, at);
        run.Host().Step();
        engine::Input::InjectTouchUp(1, at);
        run.Host().Step();
        const auto& road =
            info.Road().Samples()[static_cast<size_t>(info.Road().NearestSample(car->Position()))];
        const engine::Vec3 offset = car->Position() - road.position;
        const engine::Vec3 towards = car->Position() - camera->Position();
        SCOPED_TRACE("moment " + std::to_string(moment));
        EXPECT_LT(std::hypot(offset.x, offset.z), 1.5f) << "on the centre line";
        EXPECT_LT(std::abs(road.distance - here.distance), 30.0f) << "where it left the road";
        EXPECT_LT(DiferenciaGrados(Rumbo(car->Forward()), Rumbo(road.forward)), 5.0f);
        EXPECT_LT(glm::length(body->Velocity()), 0.5f) << "standing still";
        EXPECT_LT(DiferenciaGrados(Rumbo(towards), Rumbo(car->Forward())), 10.0f)
            << "the camera looks along the car from behind it";
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, RecuperacionCarreteraTest,
                         ::testing::Values("RALLY_0_ETAPA_1_GRAN_BRETANA", "RALLY_2_ETAPA_2_MEXICO",
                                           "RALLY_4_ETAPA_1_CORCEGA", "RALLY_7_ETAPA_1_SUECIA",
                                           "RALLY_10_ETAPA_2_AUSTRALIA"),
                         [](const auto& info) { return info.param; });

}  // namespace
