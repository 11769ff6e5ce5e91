/*
 * Runs one timed sequence that waits, applies the saved language and only then asks for the main
 * menu, so the language is set before that scene loads.
 */
#include "game/shell/Presentacion.h"

#include "engine/core/Runtime.h"
#include "game/names/Nombres.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void Presentacion::OnBegin() {
    StartSequence(Secuencia());
}

engine::TimedSequence Presentacion::Secuencia() {
    co_await engine::Wait(3.0f);
    TextoJuego::EstablecerIdioma(VariablesGlobales::GetIdiomaSeleccionadoGuardado());
    engine::Runtime::Current().GetLoader().Load(nombres::kEscenaMenuPrincipal);
}

}  // namespace rally
