#include "content/replay/BotonRepeticionResultado.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/replay/AccesoRepeticion.h"
#include "game/texts/TextoJuego.h"

namespace content {

void AnadirBotonRepeticion(MenuKit& kit, engine::SceneObject& parent, const Box& box) {
    // On an object of its own, so that it still runs while it hides the button.
    auto& acceso =
        kit.GetScene().CreateObject("AccesoRepeticion").AddScript<rally::AccesoRepeticion>();
    rally::AccesoRepeticion* destino = &acceso;
    MenuButton boton =
        kit.Button("BotonRepeticion", parent, box, rally::TextoJuego::boton_repeticion,
                   [destino] { destino->BotonRepeticion(); });
    kit.Icon("BotonRepeticion_Icono", boton.Object(), {kLeft, {40.0f, 0.0f}, {48.0f, 48.0f}},
             MenuIcon::Camera, kit.Style().text);
    acceso.boton = &boton.Object();
}

}  // namespace content
