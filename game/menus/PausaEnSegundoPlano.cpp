/*
 * Polls the count of trips to the background and, when it changes, clicks the pause button if it
 * is visible and interactable.
 */
#include "game/menus/PausaEnSegundoPlano.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace rally {

void PausaEnSegundoPlano::OnBegin() {
    veces_vistas_ = engine::AppLifecycle::TimesSentBack();
}

void PausaEnSegundoPlano::Tick() {
    const int veces = engine::AppLifecycle::TimesSentBack();
    if (veces == veces_vistas_) {
        return;
    }
    // Recorded before the button check, so a trip made while the button is unusable is dropped,
    // not paused for later.
    veces_vistas_ = veces;
    if (boton_pausa == nullptr || !boton_pausa->Object().ActiveInHierarchy() ||
        !boton_pausa->Interactable()) {
        return;
    }
    boton_pausa->Click();
    engine::Log::Info("race: paused while the game was in the background");
}

}  // namespace rally
