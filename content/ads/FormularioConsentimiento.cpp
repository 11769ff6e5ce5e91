/*
 * Builds the consent notice on a given page and connects its buttons to the form. One button only
 * reveals the address of the privacy policy, so the form stays unanswered; the other accepts. The
 * click handlers keep references to the form and the link, so both must live for as long as the
 * buttons can be pressed.
 */
#include "content/ads/FormularioConsentimiento.h"

#include "content/ui/MenuKit.h"
#include "engine/consent/HouseConsentForm.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"

namespace content {
namespace {

using engine::Vec2;

constexpr Vec2 kTamanoPanel{1500.0f, 760.0f};
constexpr Vec2 kTamanoBoton{520.0f, 110.0f};

}  // namespace

void ConstruirFormularioConsentimiento(engine::SceneObject& page, engine::HouseConsentForm& form) {
    // Must come first, since the texts below are read while the page is built.
    rally::TextoJuego::EstablecerIdioma(rally::VariablesGlobales::GetIdiomaSeleccionadoGuardado());
    MenuKit kit(page.GetScene());
    engine::SceneObject& panel = kit.Panel("Panel", page, {kCenter, {0.0f, 0.0f}, kTamanoPanel},
                                           rally::TextoJuego::titulo_aviso_cookies);
    // Solid, so the notice reads clearly over whatever screen lies below.
    engine::Color fondo = kit.Style().panel;
    // Changes a copy, so the kit's style keeps its own opacity.
    fondo.a = 1.0f;
    panel.GetComponent<engine::Image>()->SetColor(fondo);
    kit.Label("Texto", panel, {kCenter, {0.0f, 20.0f}, {1380.0f, 420.0f}},
              rally::TextoJuego::texto_aviso_cookies,
              {TextRole::Body, engine::TextAnchor::UpperLeft});
    engine::Text& enlace = kit.Label("Enlace", panel, {kCenter, {0.0f, -195.0f}, {1380.0f, 56.0f}},
                                     kDireccionPoliticaPrivacidad, {TextRole::Small});
    enlace.SetColor(kit.Style().accent);
    // Built now but hidden; the button below only has to activate it.
    enlace.Object().SetActive(false);
    // The buttons sit 330 either side of the centre and are 520 wide, which leaves 140 between
    // them.
    kit.Button("BotonMasInformacion", panel, {kBottom, {-330.0f, 95.0f}, kTamanoBoton},
               rally::TextoJuego::boton_mas_informacion,
               [&enlace] { enlace.Object().SetActive(true); });
    MenuButton aceptar = kit.Button(
        "BotonAceptar", panel, {kBottom, {330.0f, 95.0f}, kTamanoBoton},
        rally::TextoJuego::boton_aceptar, [&form] { form.Accept(); }, ButtonKind::Primary);
    form.SetDefaultButton(&aceptar.button);
}

}  // namespace content
