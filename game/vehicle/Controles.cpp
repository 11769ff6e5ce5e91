/*
 * Turns the chosen control scheme into the set of on-screen controls the player sees. Creation
 * looks up the camera script, reads the saved scheme and sends it through the same
 * ActualizarControles that serves later changes, so the camera, the saved value, the global and
 * the visible buttons are updated together.
 */
#include "game/vehicle/Controles.h"

#include <initializer_list>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/cameras/ControlCamaraAcelerometro.h"
#include "game/names/Nombres.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"

namespace rally {
namespace {
void Mostrar(std::initializer_list<engine::SceneObject*> objetos, bool visible) {
    for (engine::SceneObject* objeto : objetos) {
        Herramientas::Mostrar(objeto, visible);
    }
}
}  // namespace

void Controles::OnCreate() {
    // The camera script must be looked up before ActualizarControles runs below, which skips the
    // camera while this pointer is null.
    if (engine::SceneObject* rig = GetScene().Find(nombres::kObjetoCamaraExterior)) {
        script_camara_acelerometro = rig->GetComponent<ControlCamaraAcelerometro>();
    }
    const EsquemaControl guardado = VariablesGlobales::GetControlSeleccionadoGuardado();
    VariablesGlobales::control_seleccionado = guardado;
    ActualizarControles(guardado);
}

void Controles::ActualizarControles(EsquemaControl c) {
    if (script_camara_acelerometro != nullptr) {
        script_camara_acelerometro->ActualizarEfectoGiroAcelerometro(c);
    }
    VariablesGlobales::SetControlSeleccionadoGuardado(c);
    VariablesGlobales::control_seleccionado = c;
    // Each of these schemes sets all three groups, hiding as well as showing, so no control of the
    // previous scheme stays on screen.
    switch (c) {
        case EsquemaControl::Botones:
            MostrarControles(true, true, false);
            break;
        case EsquemaControl::Volante:
            MostrarControles(true, false, true);
            break;
        case EsquemaControl::Inclinacion:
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
