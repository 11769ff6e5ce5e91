// The autopilot after the car has left the road and the player's recovery button has put it
// back where it left: it finds its place on the road again and drives on.
#include <gtest/gtest.h>

#include <cmath>

#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiRect.h"
#include "game/controls/PilotoAutomatico.h"
#include "game/names/Nombres.h"
#include "tests/scenario/CalibrationRun.h"

namespace {

namespace names = content::track_names;

TEST(PilotoAutomaticoRecuperacionTest, FindsTheRoadAgainAfterTheCarIsPutBackOnIt) {
    calibration::CalibrationRun run(calibration::kEntryCar, rally::Categoria::A3);
    ASSERT_TRUE(run.Start("RALLY_0_ETAPA_2_GRAN_BRETANA"));
    engine::Scene& scene = run.Scene();
    const content::TrackInfo& info = *scene.Find(names::kTrack)->GetComponent<content::TrackInfo>();
    const auto* piloto = scene.FindScript<rally::PilotoAutomatico>();
    const engine::SceneObject* car = scene.FindWithTag(rally::nombres::kTagPlayer);
    ASSERT_NE(piloto, nullptr);
    ASSERT_NE(car, nullptr);
    auto along = [&] { return info.Road().NearestSample(car->Position()); };
    run.Host().RunFor(31.0f);
    const int reached = along();
    // Off the road, out on the ground beside it, turned across it.
    const auto& left = info.Road().Samples()[static_cast<size_t>(reached)];
    auto* body = car->GetComponent<engine::RigidBody>();
    body->Teleport(left.position + 16.0f * left.right + engine::Vec3(0.0f, 1.0f, 0.0f),
                   engine::math::LookRotation(left.right));
    run.Host().RunFor(2.0f);

    // The player's tap on the recovery button.
    const engine::SceneObject* button = scene.Find("BotonVoltearCoche");
    ASSERT_NE(button, nullptr);
    const engine::Vec2 at = button->GetComponent<engine::UiRect>()->ScreenCenter();
    engine::Input::InjectTouchDown(1, at);
    run.Host().Step();
    engine::Input::InjectTouchUp(1, at);
    run.Host().Step();
    const int put_back = along();
    ASSERT_LT(std::abs(put_back - reached), 5) << "the recovery puts the car back where it left";
    const engine::Vec3 followed =
        piloto->linea_central[static_cast<size_t>(piloto->IndiceActual())];
    EXPECT_LT(std::hypot(followed.x - car->Position().x, followed.z - car->Position().z), 4.0f)
        << "the autopilot knows where the car stands";

    run.Host().RunFor(8.0f);
    const auto& s = info.Road().Samples()[static_cast<size_t>(along())];
    EXPECT_GT(along(), reached) << "it drives on past where it was";
    EXPECT_LT(std::abs(glm::dot(car->Position() - s.position, s.right)), 4.0f) << "on the road";
}

}  // namespace
