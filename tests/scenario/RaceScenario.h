#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/HandOverScene.h"
#include "content/scenes/RaceSceneWiring.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ads/EscenaIntermediaIntersticial.h"
#include "game/ai/ControlCocheIA.h"
#include "game/cameras/CarSmoothFollow.h"
#include "game/hud/GUICarrera.h"
#include "game/hud/HUDEfectoPuntuacionesInGame.h"
#include "game/menus/MenuAjustes_Y_Pausa.h"
#include "game/names/Nombres.h"
#include "game/race/Cronometro.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/setup/ConfiguradorPartida.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/EfectosCoche.h"
#include "game/vehicle/ParametrosCoche.h"
#include "tests/support/EstadoLimpio.h"

namespace race_scenario {

inline constexpr const char* kEtapa = "RALLY_0_ETAPA_1_GRAN_BRETANA";
inline constexpr const char* kCircuito = "CIRCUITO_RALLYCROSS_0";
inline constexpr float kFrame = 0.02f;

// Drives a car in a straight line at `velocidad` m/s along +z (or whatever `direccion` says),
// as a test's stand-in for a driver.
class ConductorDePrueba : public engine::SceneScript {
  public:
    float velocidad = 0.0f;
    engine::Vec3 direccion{0.0f, 0.0f, 1.0f};

    void PhysicsTick() override {
        if (auto* body = GetComponent<engine::RigidBody>()) {
            const engine::Vec3 v = body->Velocity();
            const engine::Vec3 deseada = direccion * velocidad;
            body->SetVelocity({deseada.x, v.y, deseada.z});
        }
    }
};

// The player's controller and drift detection as the race scripts see them: fields that the test
// sets, with none of the driving that would overwrite them.
class ControlDePrueba : public rally::ControlCochePlayer {
  public:
    void OnCreate() override {}
    void OnBegin() override {}
    void Tick() override {}
    void PhysicsTick() override {}
};

// A computer car's driver as race setup and the race logic see it: the fields they write, with
// none of the driving (drag, torque, steering) that would fight the stand-in driver.
class ControlIADePrueba : public rally::ControlCocheIA {
  public:
    void OnCreate() override {}
    void OnBegin() override {}
    void Tick() override {}
    void PhysicsTick() override {}
};

class EfectosDePrueba : public rally::EfectosCoche {
  public:
    void OnCreate() override {}
    void OnBegin() override {}
    void Tick() override {}
};

// A 2 × 1 × 4 m box car whose body rests on its own collider.
inline engine::SceneObject& BuildCar(engine::Scene& scene, const std::string& name) {
    engine::SceneObject& car = scene.CreateObject(name);
    car.AddComponent<engine::RigidBody>(1000.0f);
    car.AddComponent<engine::BoxCollider>(engine::Vec3(2.0f, 1.0f, 4.0f));
    car.AddScript<ConductorDePrueba>();
    return car;
}

inline std::shared_ptr<engine::ObjectTemplate> PlayerCarTemplate() {
    return std::make_shared<engine::ObjectTemplate>(
        "CochePlayer", [](engine::Scene& scene) -> engine::SceneObject& {
            engine::SceneObject& car = BuildCar(scene, "CochePlayer");
            car.SetTag(rally::nombres::kTagPlayer);
            car.AddScript<ControlDePrueba>();
            car.AddScript<EfectosDePrueba>();
            car.AddScript<rally::ParametrosCoche>();
            scene.CreateObject("ObjetivoCamaraPlayer", &car);
            return car;
        });
}

inline std::shared_ptr<engine::ObjectTemplate> ComputerCarTemplate() {
    return std::make_shared<engine::ObjectTemplate>(
        "CocheIA", [](engine::Scene& scene) -> engine::SceneObject& {
            engine::SceneObject& car = BuildCar(scene, "CocheIA");
            car.AddScript<ControlIADePrueba>();
            return car;
        });
}

// A static box: the floor or a volume.
inline engine::SceneObject& AddBox(engine::Scene& scene, const std::string& name,
                                   engine::SceneObject* parent, const engine::Vec3& position,
                                   const engine::Vec3& size, bool trigger) {
    engine::SceneObject& box = scene.CreateObject(name, parent);
    box.SetPosition(position);
    box.AddComponent<engine::BoxCollider>(size).SetTrigger(trigger);
    return box;
}

// Flat ground, the player's start point 5 m up (race setup drops it onto the ground) and a
// boundary volume from x = 20 on.
inline void FlatGround(engine::Scene& scene) {
    AddBox(scene, "Terrain", nullptr, {0.0f, -0.5f, 100.0f}, {400.0f, 1.0f, 600.0f}, false)
        .SetTag("BaseTierra");
    scene.CreateObject(rally::nombres::kPuntoPlayer).SetPosition({0.0f, 5.0f, 0.0f});
    engine::SceneObject& limits = scene.CreateObject(content::track_names::kBoundaries);
    AddBox(scene, "Limitador_0", &limits, {30.0f, 2.0f, 100.0f}, {20.0f, 10.0f, 600.0f}, true);
}

// A straight stage: the finish line 100 m ahead of the start.
inline void StageGeometry(engine::Scene& scene) {
    FlatGround(scene);
    AddBox(scene, content::track_names::kFinish, nullptr, {0.0f, 2.0f, 100.0f},
           {40.0f, 10.0f, 1.0f}, true);
}

// Checkpoints 20 m apart, all chains on the same lines; the grid beside the player
// in x (3 m apart), in the order of the counters.
inline constexpr float kDistanciaPosicionadores = 20.0f;
inline void CircuitGeometry(engine::Scene& scene) {
    FlatGround(scene);
    for (int i = 0; i < rally::ConfiguradorPartida::kPuestosParrilla; ++i) {
        scene.CreateObject(rally::nombres::kPrefijoPuntoParrilla + std::to_string(i))
            .SetPosition({-3.0f - 3.0f * static_cast<float>(i), 5.0f, 0.0f});
    }
    for (const std::string& tag : rally::nombres::TagsCoches()) {
        engine::SceneObject& chain = scene.CreateObject(content::track_names::kChainPrefix + tag);
        for (int k = 0; k < 9; ++k) {
            AddBox(scene, "Posicionador_" + std::to_string(k), &chain,
                   {-10.0f, 2.0f, kDistanciaPosicionadores * static_cast<float>(k + 1)},
                   {40.0f, 10.0f, 1.0f}, true);
        }
    }
}

// A fresh game state and a headless runtime that knows the hand-over scene and records when the
// result scenes are asked for. Race scenes are the wiring on a small scene of the test's making.
class RaceScenario : public rally_test::JuegoTest {
  protected:
    void SetUp() override {
        content::RegisterHandOverScene(runtime.GetLoader());
        RegisterResultStandIns();
        loaded = runtime.GetLoader().OnSceneLoaded([this](const std::string& name) {
            if (name == rally::nombres::kEscenaIntersticial) {
                hand_over_at = Now();
                hand_over_unscaled = runtime.GetClock().UnscaledTime();
            }
        });
        log_listener = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) {
            log.push_back({Now(), line});
        });
    }
    void TearDown() override { engine::Log::RemoveListener(log_listener); }

    // The result scenes as empty stand-ins that record when they were asked for; a test that
    // registers the game's content registers them again afterwards.
    void RegisterResultStandIns() {
        for (const char* result :
             {rally::nombres::kEscenaResultadoEtapa, rally::nombres::kEscenaResultadoRallyCross}) {
            runtime.GetLoader().Register(result, [this, result](engine::Scene&) {
                result_scene = result;
                result_at = Now();
            });
        }
    }

    // The car templates race setup creates the cars from.
    void RegisterCarTemplates() {
        runtime.GetAssets().Add<engine::ObjectTemplate>(
            rally::ConfiguradorPartida::kPrefijoPlantillaPlayer +
                std::to_string(rally::VariablesGlobales::coche_seleccionado),
            PlayerCarTemplate());
        for (int model = 0; model < 7; ++model) {
            runtime.GetAssets().Add<engine::ObjectTemplate>(
                rally::ConfiguradorPartida::kPrefijoPlantillaIA + std::to_string(model),
                ComputerCarTemplate());
        }
    }
    // Registers `name` as a race scene: `build` adds the geometry and named objects, then the
    // wiring completes it.
    template <class Build>
    void Register(const std::string& name, content::RaceSceneKind kind, Build build) {
        runtime.GetLoader().Register(name, [this, kind, build](engine::Scene& scene) {
            build(scene);
            content::WireRaceScene(scene, kind, &race);
            created_at = Now();
        });
    }
    void Load(const std::string& name) {
        runtime.GetLoader().Load(name);
        host.Step();
        player = runtime.ActiveScene().FindWithTag(rally::nombres::kTagPlayer);
    }
    void LoadStage(bool with_car = true) {
        if (with_car) {
            RegisterCarTemplates();
        }
        Register(kEtapa, content::RaceSceneKind::Stage, StageGeometry);
        Load(kEtapa);
    }
    void LoadCircuit(bool with_cars = true) {
        if (with_cars) {
            RegisterCarTemplates();
        }
        Register(kCircuito, content::RaceSceneKind::Circuit, CircuitGeometry);
        Load(kCircuito);
    }
    static ConductorDePrueba& Driver(engine::SceneObject& car) {
        return *car.GetComponent<ConductorDePrueba>();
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

    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, kFrame};
    content::RaceSceneWiring race;
    engine::SceneObject* player = nullptr;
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
