/*
 * Reads the whole numbers already written in a set of texts, puts the texts at 0 and raises them
 * step by step until each is back at its amount. ActivarEfectosNumerosProgresivo works out amounts
 * and steps, then starts a timed sequence that waits and sets activar_progresion; from there Tick
 * does the counting and clears the flag at the end. The three value arrays run parallel to
 * array_guitext and are resized together.
 */
#include "game/ui_effects/EfectoNumerosProgresivos.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/menus/FormatoDinero.h"
#include "game/names/Nombres.h"

namespace rally {
namespace {

int LeerEntero(const engine::Text* texto) {
    if (texto == nullptr) {
        return 0;
    }
    const std::string& s = texto->GetText();
    int valor = 0;
    const auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), valor);
    // The number must fill the text: "1,500" stops at the comma and counts as 0, as do an empty
    // text and a value too large for an int.
    if (error != std::errc() || fin != s.data() + s.size()) {
        engine::Log::Warning("counting numbers: '" + s + "' is not a whole number; it counts as 0");
        return 0;
    }
    return valor;
}

// A twentieth of the amount; at least one unit, so amounts below twenty still arrive (one unit a
// step) instead of standing at 0 for ever.
int Paso(int final) {
    const int paso = final / EfectoNumerosProgresivos::kPasos;
    if (paso != 0) {
        return paso;
    }
    return final > 0 ? 1 : (final < 0 ? -1 : 0);
}

// Stops exactly on the final amount, which the equality tests in Tick and Terminado rely on: 250
// goes up by 12, and step 21 goes from 240 to 250, not 252. Negative amounts count down, hence the
// max.
int Acercar(int actual, int paso, int final) {
    if (final >= 0) {
        return std::min(actual + paso, final);
    }
    return std::max(actual + paso, final);
}

}  // namespace

void EfectoNumerosProgresivos::OnCreate() {
    if (engine::SceneObject* objeto = Object().GetScene().Find(nombres::kSonidoProgresionNumeros)) {
        efecto_sonoro = objeto->GetComponent<engine::AudioSource>();
    }
    AjustarTamanos();
}

void EfectoNumerosProgresivos::AjustarTamanos() {
    const size_t n = array_guitext.size();
    array_factores_progresion.assign(n, 0);
    array_valores_finales.assign(n, 0);
    array_valores_actuales.assign(n, 0);
}

void EfectoNumerosProgresivos::ActivarEfectosNumerosProgresivo() {
    CalcularAumentoSegunCantidad();
    const bool hay_que_contar = std::any_of(
        array_valores_finales.begin(), array_valores_finales.end(), [](int v) { return v != 0; });
    if (hay_que_contar) {
        StartSequence(IniciarProgresion());
    }
}

void EfectoNumerosProgresivos::CalcularAumentoSegunCantidad() {
    AjustarTamanos();
    for (size_t i = 0; i < array_guitext.size(); ++i) {
        // The text is the only source of the amount, so it is read before "0" replaces it.
        array_valores_finales[i] = LeerEntero(array_guitext[i]);
        array_factores_progresion[i] = Paso(array_valores_finales[i]);
        if (array_guitext[i] != nullptr) {
            array_guitext[i]->SetText("0");
        }
    }
}

engine::TimedSequence EfectoNumerosProgresivos::IniciarProgresion() {
    co_await engine::Wait(retardo_inicio_progresion);
    activar_progresion = true;
    if (efecto_sonoro != nullptr) {
        efecto_sonoro->Play();
    }
}

bool EfectoNumerosProgresivos::Terminado() const {
    // The flag alone is not enough: it is still false during the initial delay, when the current
    // values already differ from the final ones.
    return !activar_progresion && array_valores_actuales == array_valores_finales;
}

void EfectoNumerosProgresivos::Tick() {
    if (!activar_progresion) {
        return;
    }
    if (array_valores_actuales != array_valores_finales && Time().Time() > tiempo_sumar) {
        Avanzar();
        // Counted from now, so a long frame gives one step and no catching up.
        tiempo_sumar = Time().Time() + retardo_progresion;
    }
    if (array_valores_actuales == array_valores_finales) {
        activar_progresion = false;
        if (efecto_sonoro != nullptr) {
            efecto_sonoro->Stop();
        }
    }
}

void EfectoNumerosProgresivos::Avanzar() {
    for (size_t i = 0; i < array_valores_actuales.size(); ++i) {
        array_valores_actuales[i] = Acercar(array_valores_actuales[i], array_factores_progresion[i],
                                            array_valores_finales[i]);
        Mostrar(i);
    }
}

void EfectoNumerosProgresivos::Mostrar(size_t i) {
    if (array_guitext[i] != nullptr) {
        array_guitext[i]->SetText(FormatoDinero::Formatear(array_valores_actuales[i]));
    }
}

}  // namespace rally
