/*
 * Sets up a seeded, headless race with the autopilot driving a chosen car, for tests that measure
 * how races turn out. A CalibrationRun is built first, then Start loads a scene and runs it to the
 * start signal, and only then are the race logic and host ready to be driven further. The choices
 * live in static game state, so the destructor puts back the switches a run may leave on.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "content/scenes/RaceScenes.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "tests/support/EstadoLimpio.h"

namespace content {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RaceSceneEntry.
inline void PrintTo(const RaceSceneEntry& entry, std::ostream* out) {
    *out << entry.name;
}

}  // namespace content

namespace calibration {

inline constexpr float kFrame = 0.02f;
// The entry car of the catalogue, without upgrades.
inline constexpr int kEntryCar = 0;

inline std::vector<content::RaceSceneEntry> ScenesOfKind(content::RaceSceneKind kind) {
    std::vector<content::RaceSceneEntry> found;
    for (const content::RaceSceneEntry& entry : content::RaceScenes()) {
        if (entry.kind == kind) {
            found.push_back(entry);
        }
    }
    return found;
}

// A fresh game with the autopilot at the wheel of `car` in `category`, seeded.
class CalibrationRun {
  public:
    // The clean state is a member and so is built before this body; the car and category set here
    // land on top of it.
    CalibrationRun(int car, rally::Categoria category) : state_(kSeed) {
        rally::VariablesGlobales::coche_seleccionado = car;
        rally::VariablesGlobales::categoria_seleccionada = category;
        content::RegisterContent(runtime_);
        content::SetPilotoAutomatico(true);
        piloto_ = content::ActivarPilotoAutomaticoEnCarreras(runtime_);
    }
    ~CalibrationRun() {
        // The subscription is dropped while the runtime still exists. The loading flag is cleared
        // because a test may set it to hold back scene changes, and it would outlive the run.
        piloto_ = {};
        rally::Herramientas::cargando_escena = false;
        content::SetPilotoAutomatico(false);
    }
    CalibrationRun(const CalibrationRun&) = delete;
    CalibrationRun& operator=(const CalibrationRun&) = delete;

    // Loads the scene and waits for the start lights; false when they never go out.
    bool Start(const std::string& scene) {
        runtime_.GetLoader().Load(scene);
        host_.Step();
        logic_ = runtime_.ActiveScene().FindScript<rally::GameLogic>();
        auto* salida = runtime_.ActiveScene().FindScript<rally::GestionarSalida>();
        // Also false when the scene lacks either script. The wait is limited to 15 simulated
        // seconds.
        return logic_ != nullptr && salida != nullptr &&
               host_.RunUntil([&] { return salida->salida_permitida; }, 15.0f);
    }

    engine::Scene& Scene() { return runtime_.ActiveScene(); }
    // Valid only after Start has returned true, as the pointer is null until a scene is loaded.
    rally::GameLogic& Logic() { return *logic_; }
    engine::HeadlessHost& Host() { return host_; }

  private:
    // The seed the races were calibrated with.
    static constexpr std::uint64_t kSeed = 17;

    // Declaration order matters: the state is built first and destroyed last, and the host needs
    // the runtime above it.
    rally_test::EstadoLimpio state_;
    engine::Runtime runtime_;
    engine::HeadlessHost host_{runtime_, kFrame};
    engine::SceneLoader::Subscription piloto_;
    rally::GameLogic* logic_ = nullptr;
};

}  // namespace calibration
