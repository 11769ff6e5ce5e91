/*
 * Copies the position and rotation of a chosen scene object to this camera's object in LateTick;
 * the candidates are looked up by name once in OnBegin, which then switches the camera's object
 * off.
 */
#include "game/cameras/CamaraCabina.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace rally {

void CamaraCabina::OnBegin() {
    esta_camara = GetComponent<engine::Camera>();
    for (size_t i = 0; i < array_objetivos.size(); ++i) {
        array_objetivos[i] = GetScene().Find(kNombresObjetivos[i]);
    }
    objetivo_actual = array_objetivos[0];
    Object().SetActive(false);
}

void CamaraCabina::LateTick() {
    // A null point leaves the camera where it was.
    if (objetivo_actual != nullptr) {
        Object().SetPositionAndRotation(objetivo_actual->Position(), objetivo_actual->Rotation());
    }
}

void CamaraCabina::CambiarPosicion(int n) {
    if (n >= 0 && n < static_cast<int>(array_objetivos.size())) {
        objetivo_actual = array_objetivos[static_cast<size_t>(n)];
    }
}

}  // namespace rally
