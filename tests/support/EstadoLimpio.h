#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"

namespace rally_test {

// A fresh start of the game for one test: an empty save in memory (or the file a test names)
// made the active one, the game's state as a new process has it, Spanish, no finger or key held,
// the sound on, no scene change pending and the random numbers from a known seed. Its end leaves no
// save active, no input held and no scene change pending, so nothing reaches the next test.
class EstadoLimpio {
  public:
    static constexpr std::uint64_t kSemilla = 1;

    explicit EstadoLimpio(std::uint64_t semilla = kSemilla,
                          const std::filesystem::path& guardado = ":memory:")
        : semilla_(semilla) {
        Abrir(guardado);
    }
    ~EstadoLimpio() {
        engine::Input::Reset();
        rally::Herramientas::cargando_escena = false;
        engine::PreferencesStore::SetActive(nullptr);
    }
    EstadoLimpio(const EstadoLimpio&) = delete;
    EstadoLimpio& operator=(const EstadoLimpio&) = delete;

    // The process ends and a new one starts on `guardado`: the save is closed and opened again,
    // everything else starts afresh.
    void Reabrir(const std::filesystem::path& guardado) {
        engine::PreferencesStore::SetActive(nullptr);
        store.reset();
        Abrir(guardado);
    }

    std::unique_ptr<engine::PreferencesStore> store;

  private:
    void Abrir(const std::filesystem::path& guardado) {
        store = engine::PreferencesStore::Open(guardado);
        engine::PreferencesStore::SetActive(store.get());
        engine::Input::Reset();
        engine::AudioListener::SetVolume(1.0f);
        rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
        rally::TextoJuego::EstablecerIdioma(0);
        rally::Herramientas::cargando_escena = false;
        engine::Random::Seed(semilla_);
    }

    std::uint64_t semilla_;
};

// The base of the game's test fixtures: every test starts from EstadoLimpio.
class JuegoTest : public ::testing::Test {
  protected:
    EstadoLimpio estado;
    std::unique_ptr<engine::PreferencesStore>& store = estado.store;
};

template <typename Param>
class JuegoTestConParametro : public JuegoTest, public ::testing::WithParamInterface<Param> {};

}  // namespace rally_test
