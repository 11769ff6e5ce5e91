#pragma once

#include <memory>

#include "content/Content.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLoader.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "tests/support/EstadoLimpio.h"

// A fresh game in memory, headless at 50 frames a second, with the autopilot at the wheel of
// every race scene it loads: the player's controls pressed as a player would.
struct AutopilotSession {
    AutopilotSession() {
        content::RegisterContent(runtime);
        content::SetPilotoAutomatico(true);
        piloto = content::ActivarPilotoAutomaticoEnCarreras(runtime);
    }
    ~AutopilotSession() {
        piloto = {};
        content::SetPilotoAutomatico(false);
    }
    AutopilotSession(const AutopilotSession&) = delete;
    AutopilotSession& operator=(const AutopilotSession&) = delete;

    // Made before anything else is built.
    rally_test::EstadoLimpio state;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    engine::SceneLoader::Subscription piloto;
};
