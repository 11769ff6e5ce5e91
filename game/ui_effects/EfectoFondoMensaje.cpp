/*
 * Plays a width animation split between a delayed sequence and the frame tick. OnCreate saves the
 * bar's width before collapsing it, and OnActivate starts the wait that ends by raising aparecer.
 * Tick grows the bar while the flag is up and lowers it on landing.
 */
#include "game/ui_effects/EfectoFondoMensaje.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/shell/Herramientas.h"

namespace rally {
namespace {

engine::UiRect* Rectangulo(engine::Image* imagen) {
    return imagen != nullptr ? imagen->GetComponent<engine::UiRect>() : nullptr;
}

}  // namespace

void EfectoFondoMensaje::OnCreate() {
    if (engine::UiRect* rect = Rectangulo(fondo)) {
        ancho_original = rect->Width();
    }
    SetAncho(0.0f);
}

void EfectoFondoMensaje::OnActivate() {
    StartSequence(Aparecer());
}

engine::TimedSequence EfectoFondoMensaje::Aparecer() {
    co_await engine::Wait(retardo);
    aparecer = true;
    Herramientas::ActivarSonido(sonido_efecto_desplazamiento);
}

void EfectoFondoMensaje::Tick() {
    if (!aparecer) {
        return;
    }
    aux += smooth * Time().DeltaTime();
    SetAncho(aux);
    // The last step can overshoot, so the exact width is written back; aux returns to 0 so that a
    // later activation starts from nothing.
    if (aux >= ancho_original) {
        SetAncho(ancho_original);
        aparecer = false;
        aux = 0.0f;
        Herramientas::ActivarSonido(sonido_efecto_impacto_final);
    }
}

void EfectoFondoMensaje::SetAncho(float ancho) {
    if (engine::UiRect* rect = Rectangulo(fondo)) {
        vector_aux = {ancho, rect->Height()};
        rect->SetSize(vector_aux);
    }
}

}  // namespace rally
