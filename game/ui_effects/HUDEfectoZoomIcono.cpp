/*
 * Shrinks an icon from a multiple of its designed width back to that width. OnCreate stores the
 * width, and IniciarParametrosProgresion sets the starting size and raises iniciar_progresion.
 * Tick then reduces aux until it lands and lowers the flag.
 */
#include "game/ui_effects/HUDEfectoZoomIcono.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/shell/Herramientas.h"

namespace rally {

void HUDEfectoZoomIcono::OnCreate() {
    if (icono == nullptr) {
        return;
    }
    icono->SetEnabled(false);
    if (const auto* rect = icono->GetComponent<engine::UiRect>()) {
        size_icono_definitiva = rect->Width();
    }
}

void HUDEfectoZoomIcono::PonerTamano(float lado) {
    if (icono != nullptr) {
        if (auto* rect = icono->GetComponent<engine::UiRect>()) {
            rect->SetSize({lado, lado});
        }
    }
}

void HUDEfectoZoomIcono::IniciarParametrosProgresion() {
    // With the default values, a width of 100 starts at 300 and lands after half a second.
    aux = size_icono_definitiva * multiplicador_inicial;
    PonerTamano(aux);
    iniciar_progresion = true;
}

void HUDEfectoZoomIcono::Tick() {
    if (!iniciar_progresion) {
        return;
    }
    aux -= smooth * Time().DeltaTime();
    PonerTamano(aux);
    if (aux <= size_icono_definitiva) {
        PonerTamano(size_icono_definitiva);
        iniciar_progresion = false;
        aux = 0.0f;
        Herramientas::ActivarSonido(sonido_efecto_impacto);
    }
}

}  // namespace rally
