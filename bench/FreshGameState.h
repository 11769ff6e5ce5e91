#pragma once

#include <memory>

#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"

// A new player's game for one measured run: an empty save in memory, the game's state as at a
// fresh start, no control held. Lives longer than the runtime it sets up, so that whatever the
// scenes save while they close still finds the save.
class FreshGameState {
  public:
    FreshGameState() {
        engine::PreferencesStore::SetActive(store_.get());
        engine::Input::Reset();
        rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
        rally::Herramientas::cargando_escena = false;
    }
    ~FreshGameState() { engine::PreferencesStore::SetActive(nullptr); }
    FreshGameState(const FreshGameState&) = delete;
    FreshGameState& operator=(const FreshGameState&) = delete;

  private:
    std::unique_ptr<engine::PreferencesStore> store_ = engine::PreferencesStore::Open(":memory:");
};
