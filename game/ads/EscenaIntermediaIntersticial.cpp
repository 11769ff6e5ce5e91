/*
 * Restores time scale and volume, waits in a timed sequence, then starts the result scene's load
 * as a second sequence.
 */
#include "game/ads/EscenaIntermediaIntersticial.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "game/names/Nombres.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"

namespace rally {

void EscenaIntermediaIntersticial::OnBegin() {
    StartSequence(Iniciar());
}

engine::TimedSequence EscenaIntermediaIntersticial::Iniciar() {
    Time().SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    co_await engine::Wait(2.0f);
    // The mode is read after the wait; any mode other than campeonato leads to the rally-cross
    // result.
    const char* escena = VariablesGlobales::modo_juego == ModoJuego::campeonato
                             ? nombres::kEscenaResultadoEtapa
                             : nombres::kEscenaResultadoRallyCross;
    StartSequence(Herramientas::CargarEscena(escena, 0.0f));
}

}  // namespace rally
