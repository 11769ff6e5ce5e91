#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/audio/AudioListener.h"
#include "engine/consent/ScriptedConsentService.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"
#include "tests/support/EstadoLimpio.h"

namespace menu_scenario {

// The whole game headless, from a save of the test's choosing, played with the mouse on the
// real buttons at their laid-out rectangles.
class MenuScenario : public rally_test::JuegoTest {
  protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        OpenGame();
    }
    void TearDown() override {
        CloseGame();
        engine::ConsentService::SetActive(nullptr);
    }

    // Keeps the save in a file from now on, so Restart() can read it back as a new process would.
    void SaveToFile(const std::filesystem::path& path) {
        std::filesystem::remove(path);
        save_path = path;
        Restart();
    }
    // The process ends and starts again on the same save file.
    void Restart() {
        CloseGame();
        estado.Reabrir(save_path);
        OpenGame();
    }

    void CloseGame() {
        loaded.Reset();
        host.reset();
        runtime.reset();
    }
    // The game starts on the save the fixture holds.
    void OpenGame() {
        runtime = std::make_unique<engine::Runtime>();
        host = std::make_unique<engine::HeadlessHost>(*runtime, 0.02f);
        content::RegisterContent(*runtime);
        // The privacy-consent form, which a fresh save shows over the menus, has scenarios of
        // its own; here the consent service never answers.
        engine::ConsentService::SetActive(&consent);
        loaded = runtime->GetLoader().OnSceneLoaded(
            [this](const std::string& name) { scenes.push_back(name); });
    }
    // A scene another screen builds, standing in as an empty scene that records its arrival.
    void StandIn(const std::string& name) {
        runtime->GetLoader().Register(name, [](engine::Scene&) {});
    }

    engine::Scene& Active() { return runtime->ActiveScene(); }
    std::string SceneName() { return Active().Name(); }
    void Open(const std::string& name) {
        runtime->GetLoader().Load(name);
        host->Step();
    }
    bool RunUntilScene(const std::string& name, float seconds = 5.0f) {
        return host->RunUntil([&] { return SceneName() == name; }, seconds);
    }
    void Run(float seconds) { host->RunFor(seconds); }

    // An object shown on the screen now (active, and its parents too).
    engine::SceneObject* Shown(const std::string& name) { return Active().Find(name); }
    engine::SceneObject& Object(const std::string& name) {
        engine::SceneObject* object = Active().FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << "no object '" << name << "' in " << SceneName();
        return *object;
    }
    std::string TextOf(const std::string& name) {
        engine::SceneObject* object = Active().FindIncludingInactive(name);
        const engine::Text* text =
            object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<no text '" + name + "'>";
    }
    engine::Button* ButtonNamed(const std::string& name) {
        engine::SceneObject* object = Shown(name);
        return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    }

    // The mouse pressed and released on the middle of the button's rectangle, as a player clicks.
    // Fails the test when the button is not where a player could reach it.
    void Click(const std::string& name) {
        engine::SceneObject* object = Shown(name);
        ASSERT_NE(object, nullptr) << "'" << name << "' is not on the screen of " << SceneName();
        const engine::Vec2 at = object->GetComponent<engine::UiRect>()->ScreenCenter();
        engine::UiRect* target = Active().System<engine::UiSystem>().PointerTargetAt(at);
        ASSERT_EQ(target != nullptr ? &target->Object() : nullptr, object)
            << "something else lies over '" << name << "'";
        engine::Input::InjectPointerDown(engine::Input::kMousePointerId, at);
        host->Step();
        engine::Input::InjectPointerUp(engine::Input::kMousePointerId, at);
        host->Step();
    }
    void PressKey(engine::Key key) {
        engine::Input::InjectKey(key, true);
        host->Step();
        engine::Input::InjectKey(key, false);
        host->Step();
    }

    std::filesystem::path save_path = ":memory:";
    engine::ScriptedConsentService consent;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::HeadlessHost> host;
    engine::SceneLoader::Subscription loaded;
    std::vector<std::string> scenes;
};

}  // namespace menu_scenario
