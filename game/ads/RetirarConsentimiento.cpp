#include "game/ads/RetirarConsentimiento.h"

#include "engine/audio/AudioSource.h"
#include "engine/consent/ConsentService.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/shell/Herramientas.h"

namespace rally {

void RetirarConsentimiento::OnBegin() {
    if (engine::SceneObject* sonido = GetScene().Find("SonidoPulsacion")) {
        sonido_boton = sonido->GetComponent<engine::AudioSource>();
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
