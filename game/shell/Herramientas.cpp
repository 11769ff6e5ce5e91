/*
 * Gives every screen the same scene change, sound, visibility, colour, pause and time text
 * helpers. They are static and share two pieces of state: the flag that lets one delayed scene
 * change run at a time, and the last colour made. Pausing and resuming set the clock and the
 * listener together, so game time and sound stop and return as a pair.
 */
#include "game/shell/Herramientas.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace rally {

bool Herramientas::cargando_escena = false;
engine::Color Herramientas::color_aux = {0.0f, 0.0f, 0.0f, 0.0f};

namespace {

// Equal to ClavesPreferencias::kSinTiempo, so an absent record is shown as no time.
constexpr float kTiempoMaximoFormateable = 300.0f;

// Correct for 0 to 99 only; a larger value would give a first character that is no digit. The
// caller's largest values are 4 minutes, 59 seconds and 99 hundredths.
void AnadirDosCifras(std::string& texto, int valor) {
    texto.push_back(static_cast<char>('0' + valor / 10));
    texto.push_back(static_cast<char>('0' + valor % 10));
}

// Clears the pending flag when the change it guards ends, loaded or dropped.
struct PendingSceneChange {
    PendingSceneChange() { Herramientas::cargando_escena = true; }
    ~PendingSceneChange() { Herramientas::cargando_escena = false; }
    PendingSceneChange(const PendingSceneChange&) = delete;
    PendingSceneChange& operator=(const PendingSceneChange&) = delete;
};
}  // namespace

// The text is taken by value because the sequence still needs it after the wait, when the caller's
// own string may be gone.
engine::TimedSequence Herramientas::CargarEscena(std::string escena, float retardo) {
    if (cargando_escena) {
        co_return;
    }
    // Made after the early return, so a refused call never clears the flag of the change already
    // pending. It lives in the sequence's frame across the wait, and its destructor runs whether
    // the sequence finishes or is destroyed while suspended.
    PendingSceneChange pending;
    co_await engine::Wait(retardo);
    engine::Runtime::Current().GetLoader().Load(escena);
}

void Herramientas::ActivarSonido(engine::AudioSource* sonido) {
    if (sonido != nullptr) {
        sonido->PlayOneShot(sonido->SharedClip(), 1.0f);
    }
}

void Herramientas::Mostrar(engine::SceneObject* objeto, bool visible) {
    if (objeto != nullptr) {
        objeto->SetActive(visible);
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

std::string Herramientas::FormatearTiempo(float tiempo_crono) {
    // Checked first: a huge time must never reach the integer conversions below.
    if (!(tiempo_crono < kTiempoMaximoFormateable)) {
        // NaN ends here too, because the negated comparison is true for it.
        return kTextoSinTiempo;
    }
    int minutos = 0;
    int segundos = 0;
    int centesimas = 0;
    if (tiempo_crono > 0.0f) {
        // For 65.5 the whole part 65 gives 1 minute and 5 seconds, and 6550 hundredths modulo 100
        // gives 50.
        const int entero = static_cast<int>(tiempo_crono);
        minutos = entero / 60;
        segundos = entero % 60;
        // In single precision: 299.99 gives 29999 hundredths, where double precision gives 29998.
        const float centesimas_totales = tiempo_crono * 100.0f;
        centesimas = static_cast<int>(centesimas_totales) % 100;
    }
    std::string texto;
    texto.reserve(8);
    AnadirDosCifras(texto, minutos);
    texto.push_back(':');
    AnadirDosCifras(texto, segundos);
    texto.push_back(':');
    AnadirDosCifras(texto, centesimas);
    return texto;
}

}  // namespace rally
