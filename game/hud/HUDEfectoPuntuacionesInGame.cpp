/*
 * Animates a score panel by changing the width of its bar a little every frame. Aparecer and
 * Desaparecer only prepare a move and raise a flag; Tick then runs Abrir or Cerrar until the
 * target width is reached and the flag drops. With both flags up, opening goes first.
 */
#include "game/hud/HUDEfectoPuntuacionesInGame.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace rally {

void HUDEfectoPuntuacionesInGame::OnBegin() {
    rect_fondo_ = fondo != nullptr ? fondo->GetComponent<engine::UiRect>() : nullptr;
    if (texto == nullptr || rect_fondo_ == nullptr) {
        engine::Log::Warning("drift panel: no score text or bar; the panel stays off");
        SetEnabled(false);
        return;
    }
    // The scene's width must be read before the bar is collapsed, as it is the target of every
    // later opening.
    ancho_original = AnchoFondo();
    SetAnchoFondo(0.0f);
    MostrarPanel(false);
}

void HUDEfectoPuntuacionesInGame::Desaparecer() {
    // A panel switched off by OnBegin may have no text or bar to touch.
    if (!Enabled()) {
        return;
    }
    SetAnchoFondo(ancho_original);
    fondo->SetColor(color_fondo_desaparecer);
    texto->Object().SetActive(false);
    desaparecer = true;
}

void HUDEfectoPuntuacionesInGame::Tick() {
    const float dt = Time().DeltaTime();
    if (aparecer) {
        Abrir(dt);
    } else if (desaparecer) {
        Cerrar(dt);
    }
}

void HUDEfectoPuntuacionesInGame::Abrir(float dt) {
    // A hidden text marks the first frame of an opening, so the panel and normal colour are set
    // once.
    if (!TextoVisible()) {
        MostrarPanel(true);
        fondo->SetColor(color_fondo_normal);
    }
    aux += smooth * dt;
    SetAnchoFondo(aux);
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
    // With smooth 200 and a 0.02 s frame the bar loses 4 units.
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
    return rect_fondo_->Width();
}

void HUDEfectoPuntuacionesInGame::SetAnchoFondo(float ancho) {
    rect_fondo_->SetWidth(ancho);
}

void HUDEfectoPuntuacionesInGame::MostrarPanel(bool visible) {
    texto->Object().SetActive(visible);
    fondo->Object().SetActive(visible);
}

bool HUDEfectoPuntuacionesInGame::TextoVisible() const {
    return texto->Object().ActiveSelf();
}

}  // namespace rally
