/*
 * Shrinks a text's font from a multiple of its designed size back to that size. OnCreate records
 * the size and hides the text; the sequence started on activation enlarges it and shows it after
 * the delay. Tick then reduces aux until the font lands.
 */
#include "game/ui_effects/HUDEfectoZoomTexto.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "game/shell/Herramientas.h"

namespace rally {

void HUDEfectoZoomTexto::OnCreate() {
    if (texto == nullptr) {
        return;
    }
    size_texto_definitivo = texto->FontSize();
    texto->SetEnabled(false);
}

void HUDEfectoZoomTexto::OnActivate() {
    StartSequence(Aparecer());
}

engine::TimedSequence HUDEfectoZoomTexto::Aparecer() {
    co_await engine::Wait(retardo);
    if (texto == nullptr) {
        co_return;
    }
    aux = static_cast<float>(multiplicador_inicial * size_texto_definitivo);
    texto->SetFontSize(static_cast<int>(aux));
    texto->SetEnabled(true);
    iniciar_progresion = true;
    Herramientas::ActivarSonido(sonido_efecto_desplazamiento);
}

void HUDEfectoZoomTexto::Tick() {
    if (!iniciar_progresion || texto == nullptr) {
        return;
    }
    aux -= smooth * Time().DeltaTime();
    // Font sizes are whole, so the fraction is kept in aux: at 120 points per second a 5 ms frame
    // removes only 0.6 of a point.
    texto->SetFontSize(static_cast<int>(std::floor(aux)));
    if (texto->FontSize() <= size_texto_definitivo) {
        texto->SetFontSize(size_texto_definitivo);
        iniciar_progresion = false;
        aux = 0.0f;
        Herramientas::ActivarSonido(sonido_efecto_impacto_final);
    }
}

}  // namespace rally
