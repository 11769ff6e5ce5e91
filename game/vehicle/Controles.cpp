#include "game/vehicle/Controles.h"

#include <initializer_list>

#include "engine/core/SceneObject.h"
#include "game/state/VariablesGlobales.h"

namespace rally {
namespace {
void Mostrar(std::initializer_list<engine::SceneObject*> objetos, bool visible) {
    for (engine::SceneObject* objeto : objetos) {
        if (objeto != nullptr) {
            objeto->SetActive(visible);
        }
    }
}
}  // namespace

void Controles::ActualizarControles(int c) {
    VariablesGlobales::SetControlSeleccionadoGuardado(c);
    switch (c) {
        case 0:
            MostrarControles(true, true, false);
            break;
        case 1:
            MostrarControles(true, false, true);
            break;
        case 2:
            MostrarControles(true, false, false);
            break;
        default:
            break;
    }
}

void Controles::MostrarControles(bool pedales, bool botones, bool volante_visible) {
    Mostrar({boton_acelerador, boton_frenar}, pedales);
    Mostrar({boton_derecha, boton_izquierda}, botones);
    Mostrar({volante, boton_derecha_volante, boton_izquierda_volante}, volante_visible);
}

}  // namespace rally
