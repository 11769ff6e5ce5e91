/*
 * Wraps the menu fixture so that races drive themselves. The base SetUp comes first because the
 * subscription needs its runtime, and TearDown undoes the steps in reverse.
 */
#pragma once

#include "MenuScenario.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"

namespace menu_scenario {

// The menus with the autopilot driving every race.
class ResultadosScenario : public MenuScenario {
  protected:
    void SetUp() override {
        MenuScenario::SetUp();
        content::SetPilotoAutomatico(true);
        piloto = content::ActivarPilotoAutomaticoEnCarreras(*runtime);
    }
    void TearDown() override {
        // Dropped while the runtime it was made from is still there, before the base fixture is
        // torn down.
        piloto.Reset();
        content::SetPilotoAutomatico(false);
        MenuScenario::TearDown();
    }
    float Now() { return runtime->GetClock().Time(); }
    bool ClickAndWait(const std::string& button, const std::string& scene, float seconds = 2.0f) {
        Click(button);
        return RunUntilScene(scene, seconds);
    }

    engine::SceneLoader::Subscription piloto;
};

}  // namespace menu_scenario
