/*
 * Shows a message and hides it again from Tick once the unscaled clock reaches a stored deadline.
 */
#include "game/menus/AvisoSinCreditos.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace rally {

void AvisoSinCreditos::OnCreate() {
    if (aviso != nullptr) {
        aviso->SetActive(false);
    }
}

void AvisoSinCreditos::Tick() {
    if (Visible() && Time().UnscaledTime() >= hasta_) {
        aviso->SetActive(false);
    }
}

void AvisoSinCreditos::Mostrar() {
    // A repeated call moves the deadline: shown at 10 s and again at 11 s, the message goes at 13
    // s.
    hasta_ = Time().UnscaledTime() + kDuracion;
    if (aviso != nullptr) {
        aviso->SetActive(true);
    }
    if (sonido != nullptr) {
        sonido->PlayOneShot(sonido->SharedClip(), 1.0f);
    }
}

bool AvisoSinCreditos::Visible() const {
    return aviso != nullptr && aviso->ActiveSelf();
}

}  // namespace rally
