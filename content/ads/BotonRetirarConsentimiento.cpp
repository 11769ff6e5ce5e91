/*
 * Builds a quiet menu button and ties it to the script on its own object, which handles the click
 * and can reach the label.
 */
#include "content/ads/BotonRetirarConsentimiento.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ads/RetirarConsentimiento.h"
#include "game/texts/TextoJuego.h"

namespace content {

MenuButton AnadirBotonRetirarConsentimiento(MenuKit& kit, engine::SceneObject& parent,
                                            const Box& box) {
    MenuButton boton =
        kit.Button("BotonRetirarConsentimiento", parent, box,
                   rally::TextoJuego::boton_retirar_consentimiento, nullptr, ButtonKind::Quiet);
    auto& script = boton.Object().AddScript<rally::RetirarConsentimiento>();
    script.texto_boton = &boton.label;
    // Added afterwards because the script needs the button's object first, which is why the kit
    // received a null action.
    boton.button.AddOnClick([&script] { script.BotonRetirarConsentimiento(); });
    return boton;
}

}  // namespace content
