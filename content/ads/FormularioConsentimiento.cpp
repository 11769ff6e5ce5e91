#include "content/ads/FormularioConsentimiento.h"

#include <functional>
#include <string>

#include "engine/consent/HouseConsentForm.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr Vec2 kTamanoPanel{1500.0f, 740.0f};
constexpr Vec2 kTamanoBoton{520.0f, 110.0f};
constexpr Color kPanel{0.07f, 0.09f, 0.16f, 0.97f};
constexpr Color kBotonAceptar{0.15f, 0.55f, 0.25f, 1.0f};
constexpr Color kBotonInformacion{0.25f, 0.28f, 0.38f, 1.0f};
constexpr Color kBlanco{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kEnlace{0.55f, 0.75f, 1.0f, 1.0f};

SceneObject& Rect(SceneObject& parent, const std::string& nombre, Vec2 posicion, Vec2 tamano) {
    SceneObject& object = parent.GetScene().CreateObject(nombre, &parent);
    object.AddComponent<engine::UiRect>().Place(kCentro, posicion, tamano);
    return object;
}

engine::Text& Texto(SceneObject& parent, const std::string& nombre, Vec2 posicion, Vec2 tamano,
                    int size, const std::string& valor, engine::TextAnchor alineacion) {
    engine::Text& text = Rect(parent, nombre, posicion, tamano).AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetAlignment(alineacion);
    text.SetColor(kBlanco);
    text.SetText(valor);
    return text;
}

engine::Button& Boton(SceneObject& parent, const std::string& nombre, Vec2 posicion,
                      const Color& color, const std::string& etiqueta,
                      std::function<void()> al_pulsar) {
    SceneObject& object = Rect(parent, nombre, posicion, kTamanoBoton);
    object.AddComponent<engine::Image>().SetColor(color);
    auto& button = object.AddComponent<engine::Button>();
    button.AddOnClick(std::move(al_pulsar));
    Texto(object, nombre + "_Texto", {0.0f, 0.0f}, kTamanoBoton, 40, etiqueta,
          engine::TextAnchor::MiddleCenter)
        .SetStyle(engine::FontStyle::Bold);
    return button;
}

}  // namespace

void ConstruirFormularioConsentimiento(SceneObject& page, engine::HouseConsentForm& form) {
    rally::TextoJuego::EstablecerIdioma(rally::VariablesGlobales::GetIdiomaSeleccionadoGuardado());
    SceneObject& panel = Rect(page, "Panel", {0.0f, 0.0f}, kTamanoPanel);
    panel.AddComponent<engine::Image>().SetColor(kPanel);
    Texto(panel, "Titulo", {0.0f, 300.0f}, {1400.0f, 90.0f}, 46,
          rally::TextoJuego::titulo_aviso_cookies, engine::TextAnchor::MiddleCenter)
        .SetStyle(engine::FontStyle::Bold);
    Texto(panel, "Texto", {0.0f, 40.0f}, {1380.0f, 400.0f}, 34,
          rally::TextoJuego::texto_aviso_cookies, engine::TextAnchor::UpperLeft);
    engine::Text& enlace = Texto(panel, "Enlace", {0.0f, -180.0f}, {1380.0f, 60.0f}, 32,
                                 kDireccionPoliticaPrivacidad, engine::TextAnchor::MiddleCenter);
    enlace.SetColor(kEnlace);
    enlace.Object().SetActive(false);
    Boton(panel, "BotonMasInformacion", {-330.0f, -290.0f}, kBotonInformacion,
          rally::TextoJuego::boton_mas_informacion, [&enlace] { enlace.Object().SetActive(true); });
    Boton(panel, "BotonAceptar", {330.0f, -290.0f}, kBotonAceptar, rally::TextoJuego::boton_aceptar,
          [&form] { form.Accept(); })
        .Select();
}

}  // namespace content
