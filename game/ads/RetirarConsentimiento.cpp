/*
 * Keeps a button's caption equal to the current game text and, on a press, plays a sound, resets
 * the consent service and disables the button.
 */
#include "game/ads/RetirarConsentimiento.h"

#include "engine/audio/AudioSource.h"
#include "engine/consent/ConsentService.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/names/Nombres.h"
#include "game/shell/Herramientas.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void RetirarConsentimiento::OnBegin() {
    if (engine::SceneObject* sonido = GetScene().Find(nombres::kSonidoPulsacion)) {
        sonido_boton = sonido->GetComponent<engine::AudioSource>();
    }
}

void RetirarConsentimiento::Tick() {
    // Compared on each tick but written only on a difference, so a language change shows at once
    // without setting the same text every frame.
    if (texto_boton != nullptr &&
        texto_boton->GetText() != TextoJuego::boton_retirar_consentimiento) {
        texto_boton->SetText(TextoJuego::boton_retirar_consentimiento);
    }
}

void RetirarConsentimiento::BotonRetirarConsentimiento() {
    Herramientas::ActivarSonido(sonido_boton);
    engine::ConsentService::Active().Reset();
    // Withdrawn once is withdrawn: the faded button tells the player it was taken.
    if (auto* boton = GetComponent<engine::Button>()) {
        boton->SetInteractable(false);
    }
}

}  // namespace rally
