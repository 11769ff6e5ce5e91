/*
 * Sends a running race to the background and back and watches the pause menu and the clock. The
 * clock is the measure of race time: it must stand still from the pause until the player
 * continues, and move again after that. A race already abandoned is the exception and keeps its
 * time running.
 */
#include "engine/core/AppLifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/menus/MenuAjustes_Y_Pausa.h"

#include "tests/scenario/RaceScenario.h"

namespace race_scenario {
namespace {

// A race sent to the background comes back paused with its menu open; the time away is no race
// time, and the player carries on with the menu's own button.
class PausaEnSegundoPlanoTest : public RaceScenario {
  protected:
    void TearDown() override {
        // The background flag is static and outlives the fixture, so it is cleared here; both
        // tests end with it set, and the next one would otherwise start in the background.
        engine::AppLifecycle::SetInBackground(false);
        RaceScenario::TearDown();
    }

    bool MenuAbierto() { return race.menu->menu_pausa->ActiveInHierarchy(); }
};

TEST_F(PausaEnSegundoPlanoTest, ARaceSentToTheBackgroundIsPausedWithItsMenuOpen) {
    LoadStage();
    RunUntil([this] { return Released(); }, 15.0f);
    RunFor(1.0f);
    ASSERT_FALSE(MenuAbierto());

    engine::AppLifecycle::SetInBackground(true);
    host.Step();
    const float race_time = runtime.GetClock().Time();
    EXPECT_EQ(runtime.GetClock().TimeScale(), 0.0f);
    EXPECT_TRUE(MenuAbierto());
    RunFor(2.0f);
    engine::AppLifecycle::SetInBackground(false);
    RunFor(1.0f);
    EXPECT_TRUE(MenuAbierto()) << "the player finds the pause menu on coming back";
    EXPECT_FLOAT_EQ(runtime.GetClock().Time(), race_time);

    Tap(*race.boton_continuar);
    RunFor(1.0f);
    EXPECT_FALSE(MenuAbierto());
    // One second has been run; asking for half leaves room for the menu to close.
    EXPECT_GT(runtime.GetClock().Time(), race_time + 0.5f);
    engine::AppLifecycle::SetInBackground(true);
    host.Step();
    EXPECT_TRUE(MenuAbierto()) << "every trip to the background pauses";
}

TEST_F(PausaEnSegundoPlanoTest, ARaceAbandonedIsNotPausedOnItsWayOut) {
    LoadStage();
    RunFor(2.0f);
    Tap(*race.boton_pausa);
    Tap(*race.boton_abandonar);
    engine::AppLifecycle::SetInBackground(true);
    host.Step();
    EXPECT_NE(runtime.GetClock().TimeScale(), 0.0f) << "an abandoned race goes on to its result";
}

}  // namespace
}  // namespace race_scenario
