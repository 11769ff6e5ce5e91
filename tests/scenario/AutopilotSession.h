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
        engine::Input::Reset();
        engine::PreferencesStore::SetActive(nullptr);
    }
    AutopilotSession(const AutopilotSession&) = delete;
    AutopilotSession& operator=(const AutopilotSession&) = delete;

    // Opened and made active before anything else is built.
    struct FreshState {
        FreshState() : store(engine::PreferencesStore::Open(":memory:")) {
            engine::PreferencesStore::SetActive(store.get());
            engine::Input::Reset();
            rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
            rally::Herramientas::cargando_escena = false;
        }
        std::unique_ptr<engine::PreferencesStore> store;
    };

    FreshState state;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    engine::SceneLoader::Subscription piloto;
};
