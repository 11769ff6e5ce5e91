/*
 * Applies the stored pose at scene begin, then saves the current one in every LateTick, so the
 * next scene starts from the last pose written here.
 */
#include "game/shell/MantenerRotacionPosicionEntreEscenas.h"

#include "engine/core/SceneObject.h"
#include "game/state/VariablesGlobales.h"

namespace rally {

void MantenerRotacionPosicionEntreEscenas::OnBegin() {
    Object().SetRotation(VariablesGlobales::rotacion_camara_menus);
    Object().SetPosition(VariablesGlobales::posicion_camara_menus);
}

void MantenerRotacionPosicionEntreEscenas::LateTick() {
    VariablesGlobales::rotacion_camara_menus = Object().Rotation();
    VariablesGlobales::posicion_camara_menus = Object().Position();
}

}  // namespace rally
