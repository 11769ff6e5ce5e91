#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"

namespace menu_scenario {

// The whole game headless on a fresh in-memory save, with the autopilot driving races. Screens
// are driven as a player drives them: a finger on a button's laid-out rectangle and off again.
class MenuScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        store = engine::PreferencesStore::Open(":memory:");
        engine::PreferencesStore::SetActive(store.get());
        engine::Input::Reset();
        rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
        rally::TextoJuego::EstablecerIdioma(0);
        rally::Herramientas::cargando_escena = false;
        content::RegisterContent(runtime);
        content::SetPilotoAutomatico(true);
    }
    void TearDown() override {
        content::SetPilotoAutomatico(false);
        engine::Input::Reset();
        engine::PreferencesStore::SetActive(nullptr);
    }

    engine::Scene& Scene() { return runtime.ActiveScene(); }
    std::string SceneName() { return runtime.GetLoader().ActiveSceneName(); }
    float Now() { return runtime.GetClock().Time(); }

    void Load(const std::string& name) {
        runtime.GetLoader().Load(name);
        host.Step();
    }
    // Frames until the scene `name` is the active one; false after `seconds`.
    bool RunUntilScene(const std::string& name, float seconds) {
        return host.RunUntil([&] { return SceneName() == name; }, seconds);
    }

    // The button on the object `name` of the active scene; null when there is none.
    engine::Button* FindButton(const std::string& name) {
        engine::SceneObject* object = Scene().Find(name);
        return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    }
    void Tap(const std::string& name) {
        engine::Button* button = FindButton(name);
        ASSERT_NE(button, nullptr) << "no button " << name << " in " << SceneName();
        const engine::UiRect* rect = button->GetComponent<engine::UiRect>();
        ASSERT_NE(rect, nullptr) << name;
        const engine::Vec2 at = rect->ScreenCenter();
        engine::Input::InjectTouchDown(1, at);
        host.Step();
        engine::Input::InjectTouchUp(1, at);
        host.Step();
    }
    // Taps `name` and waits for the scene the tap leads to.
    bool TapAndWait(const std::string& name, const std::string& scene, float seconds = 2.0f) {
        Tap(name);
        return RunUntilScene(scene, seconds);
    }

    std::unique_ptr<engine::PreferencesStore> store;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    engine::SceneLoader::Subscription piloto = content::ActivarPilotoAutomaticoEnCarreras(runtime);
};

}  // namespace menu_scenario
