#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/HandOverScene.h"
#include "content/scenes/RaceSceneWiring.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ads/EscenaIntermediaIntersticial.h"
#include "game/hud/GUICarrera.h"
#include "game/hud/HUDEfectoPuntuacionesInGame.h"
#include "game/menus/MenuAjustes_Y_Pausa.h"
#include "game/race/Cronometro.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/EfectosCoche.h"
#include "game/vehicle/ParametrosCoche.h"

namespace race_scenario {

inline constexpr const char* kEtapa = "RALLY_0_ETAPA_1_GRAN_BRETANA";
inline constexpr const char* kCircuito = "CIRCUITO_RALLYCROSS_0";
inline constexpr float kFrame = 0.02f;

// A player's car with the members the race scripts read.
struct PlayerCar {
    engine::SceneObject* object = nullptr;
    rally::ControlCochePlayer* control = nullptr;
    rally::EfectosCoche* efectos = nullptr;
    rally::ParametrosCoche* parametros = nullptr;
};

inline PlayerCar AddPlayerCar(engine::Scene& scene) {
    PlayerCar car;
    car.object = &scene.CreateObject("CochePlayer");
    car.object->SetTag(rally::GameLogic::kTagPlayer);
    car.control = &car.object->AddScript<rally::ControlCochePlayer>();
    car.efectos = &car.object->AddScript<rally::EfectosCoche>();
    car.parametros = &car.object->AddScript<rally::ParametrosCoche>();
    scene.CreateObject("ObjetivoCamaraPlayer", car.object);
    return car;
}

// A fresh game state and a headless runtime that knows the hand-over scene and records when the
// result scenes are asked for. Race scenes are the wiring on a small scene of the test's making.
class RaceScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        store = engine::PreferencesStore::Open(":memory:");
        engine::PreferencesStore::SetActive(store.get());
        rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
        rally::TextoJuego::EstablecerIdioma(0);
        rally::Herramientas::cargando_escena = false;
        engine::AudioListener::SetVolume(1.0f);
        engine::Input::Reset();
        content::RegisterHandOverScene(runtime.GetLoader());
        for (const char* result : {rally::EscenaIntermediaIntersticial::kResultadoEtapa,
                                   rally::EscenaIntermediaIntersticial::kResultadoRallyCross}) {
            runtime.GetLoader().Register(result, [this, result](engine::Scene&) {
                result_scene = result;
                result_at = Now();
            });
        }
        loaded = runtime.GetLoader().OnSceneLoaded([this](const std::string& name) {
            if (name == rally::EscenaIntermediaIntersticial::kEscena) {
                hand_over_at = Now();
                hand_over_unscaled = runtime.GetClock().UnscaledTime();
            }
        });
        log_listener = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) {
            log.push_back({Now(), line});
        });
    }
    void TearDown() override {
        engine::Log::RemoveListener(log_listener);
        engine::PreferencesStore::SetActive(nullptr);
    }

    // Registers `name` as a race scene: `build` adds the geometry and named objects, then the
    // wiring completes it. With `with_car` a player's car stands in the scene.
    template <class Build>
    void Register(const std::string& name, Build build, bool with_car = true) {
        runtime.GetLoader().Register(name, [this, build, with_car](engine::Scene& scene) {
            build(scene);
            if (with_car) {
                car = AddPlayerCar(scene);
            }
            race = content::WireRaceScene(scene);
            created_at = Now();
        });
    }
    void Load(const std::string& name) {
        runtime.GetLoader().Load(name);
        host.Step();
    }
    void LoadStage(bool with_car = true) {
        Register(
            kEtapa, [](engine::Scene&) {}, with_car);
        Load(kEtapa);
    }

    float Now() { return runtime.GetClock().Time(); }
    float SinceCreation() { return Now() - created_at; }
    bool Released() { return race.salida->GetSalidaPermitida(); }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        return host.RunUntil(done, seconds);
    }
    void RunFor(float seconds) { host.RunFor(seconds); }

    // A finger on the button and off again, as a player taps it.
    void Tap(engine::Button& button) {
        const engine::Vec2 at = button.Object().GetComponent<engine::UiRect>()->ScreenCenter();
        engine::Input::InjectTouchDown(1, at);
        host.Step();
        engine::Input::InjectTouchUp(1, at);
        host.Step();
    }

    // Game time of the first log line containing `text`; -1 when there is none.
    float LoggedAt(const std::string& text) const {
        for (const auto& [time, line] : log) {
            if (line.find(text) != std::string::npos) {
                return time;
            }
        }
        return -1.0f;
    }

    std::unique_ptr<engine::PreferencesStore> store;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, kFrame};
    content::RaceSceneWiring race;
    PlayerCar car;
    float created_at = 0.0f;
    engine::SceneLoader::Subscription loaded;
    float hand_over_at = -1.0f;
    float hand_over_unscaled = -1.0f;
    std::string result_scene;
    float result_at = -1.0f;
    std::vector<std::pair<float, std::string>> log;
    int log_listener = 0;
};

}  // namespace race_scenario
