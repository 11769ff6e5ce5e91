/*
 * Animates a bar by changing its width on each tick: one request flag makes it grow, another makes
 * it shrink, and each phase clears its own flag on reaching its end. Growing follows the width
 * built up in aux, while shrinking reads the width back from the bar's rectangle. OnBegin has to
 * come first, as it saves the full width before setting the bar to zero.
 */
#include "game/hud/HUDEfectoPuntuacionesInGame.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace rally {

void HUDEfectoPuntuacionesInGame::OnBegin() {
    ancho_original = AnchoFondo();
    SetAnchoFondo(0.0f);
    MostrarPanel(false);
}

void HUDEfectoPuntuacionesInGame::Desaparecer() {
    SetAnchoFondo(ancho_original);
    if (fondo != nullptr) {
        fondo->SetColor(color_fondo_desaparecer);
    }
    if (texto != nullptr) {
        texto->Object().SetActive(false);
    }
    desaparecer = true;
}

void HUDEfectoPuntuacionesInGame::Tick() {
    const float dt = Time().DeltaTime();
    // Opening wins when both flags are set; the closing then starts once the bar is fully open.
    if (aparecer) {
        Abrir(dt);
    } else if (desaparecer) {
        Cerrar(dt);
    }
}

void HUDEfectoPuntuacionesInGame::Abrir(float dt) {
    // An inactive text marks the start of an opening. Desaparecer hides the text, so the next
    // opening passes here again and gets the normal colour back.
    if (!TextoVisible()) {
        MostrarPanel(true);
        if (fondo != nullptr) {
            fondo->SetColor(color_fondo_normal);
        }
    }
    aux += smooth * dt;
    SetAnchoFondo(aux);
    // At smooth 200, a 0.02 s frame adds 4 units; any overshoot is cut to the full width.
    if (aux >= ancho_original) {
        SetAnchoFondo(ancho_original);
        aparecer = false;
        aux = 0.0f;
        if (efecto_sonido != nullptr) {
            efecto_sonido->Play();
        }
    }
}

void HUDEfectoPuntuacionesInGame::Cerrar(float dt) {
    const float ancho = AnchoFondo() - smooth * dt;
    if (ancho > 0.0f) {
        SetAnchoFondo(ancho);
        return;
    }
    SetAnchoFondo(0.0f);
    desaparecer = false;
    MostrarPanel(false);
}

float HUDEfectoPuntuacionesInGame::AnchoFondo() const {
    const engine::UiRect* rect = fondo != nullptr ? fondo->GetComponent<engine::UiRect>() : nullptr;
    return rect != nullptr ? rect->Width() : 0.0f;
}

void HUDEfectoPuntuacionesInGame::SetAnchoFondo(float ancho) {
    if (engine::UiRect* rect = fondo != nullptr ? fondo->GetComponent<engine::UiRect>() : nullptr) {
        rect->SetWidth(ancho);
    }
}

void HUDEfectoPuntuacionesInGame::MostrarPanel(bool visible) {
    if (texto != nullptr) {
        texto->Object().SetActive(visible);
    }
    if (fondo != nullptr) {
        fondo->Object().SetActive(visible);
    }
}

bool HUDEfectoPuntuacionesInGame::TextoVisible() const {
    return texto != nullptr && texto->Object().ActiveSelf();
}

}  // namespace rally
