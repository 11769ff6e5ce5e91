#include "game/shell/Herramientas.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

namespace rally {

bool Herramientas::cargando_escena = false;
engine::Color Herramientas::color_aux = {0.0f, 0.0f, 0.0f, 0.0f};

namespace {
// Clears the pending flag when the change it guards ends, loaded or dropped.
struct PendingSceneChange {
    PendingSceneChange() { Herramientas::cargando_escena = true; }
    ~PendingSceneChange() { Herramientas::cargando_escena = false; }
    PendingSceneChange(const PendingSceneChange&) = delete;
    PendingSceneChange& operator=(const PendingSceneChange&) = delete;
};
}  // namespace

engine::TimedSequence Herramientas::CargarEscena(std::string escena, float retardo) {
    if (cargando_escena) {
        co_return;
    }
    PendingSceneChange pending;
    co_await engine::Wait(retardo);
    engine::Runtime::Current().GetLoader().Load(escena);
}

void Herramientas::ActivarSonido(engine::AudioSource* sonido) {
    if (sonido != nullptr) {
        sonido->PlayOneShot(sonido->SharedClip(), 1.0f);
    }
}

engine::Color Herramientas::ModificarAlphaGUI(engine::Color color_gui, float alpha) {
    color_gui.a = alpha;
    color_aux = color_gui;
    return color_gui;
}

void Herramientas::PararTiempoEscena() {
    engine::Runtime::Current().GetClock().SetTimeScale(0.0f);
    engine::AudioListener::SetVolume(0.0f);
}

void Herramientas::ActivarTiempoEscena() {
    engine::Runtime::Current().GetClock().SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
}

}  // namespace rally
