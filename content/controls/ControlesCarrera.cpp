/*
 * Builds the on-screen race controls as widgets on one canvas and ties them to keys and gamepad
 * buttons. ConstruirControlesCarrera creates the objects, returns pointers to them and hands the
 * driving ones to a Controles script that it adds to the logic object. ConectarBotonesCarrera is a
 * separate, later step: it looks up the camera and flip scripts in the scene, so these must exist
 * before it runs. The returned pointers own nothing and are usable only while the scene keeps the
 * objects.
 */
#include "content/controls/ControlesCarrera.h"

#include <initializer_list>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiRect.h"
#include "game/cameras/CambioCamara.h"
#include "game/controls/GiroImagenVolante.h"
#include "game/controls/LogicaBoton.h"
#include "game/vehicle/Controles.h"
#include "game/vehicle/SistemaVoltearCoche.h"

namespace content {
namespace {

using engine::GamepadButton;
using engine::Key;
using engine::Vec2;

// An initializer_list only refers to its elements, which live as long as the Teclas they were
// written into. Do not keep a copy beyond that; Enlazar reads both lists at once.
struct Teclas {
    std::initializer_list<Key> keys;
    std::initializer_list<GamepadButton> buttons;
};

// The position is an offset from the anchor, which is why widgets anchored at x = 1 use a negative
// x to stay on the canvas.
engine::SceneObject& Widget(engine::Scene& scene, const std::string& name,
                            engine::SceneObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                            engine::Color color) {
    engine::SceneObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<engine::UiRect>().Place(anchor, position, size);
    object.AddComponent<engine::Image>().SetColor(color);
    return object;
}

void Etiqueta(engine::Scene& scene, engine::SceneObject& parent, const std::string& texto) {
    engine::SceneObject& object = scene.CreateObject("Texto", &parent);
    object.AddComponent<engine::UiRect>().Fill();
    engine::Text& text = object.AddComponent<engine::Text>();
    text.SetText(texto);
    text.SetFontSize(56);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    // The label covers its whole parent, so it must not take presses meant for the control beneath
    // it.
    text.SetRaycastTarget(false);
}

void Enlazar(engine::SceneObject& object, const Teclas& teclas) {
    engine::KeyBinding& binding = object.AddComponent<engine::KeyBinding>();
    for (Key key : teclas.keys) {
        binding.AddKey(key);
    }
    for (GamepadButton button : teclas.buttons) {
        binding.AddButton(button);
    }
}

engine::SceneObject& Control(engine::Scene& scene, const std::string& name,
                             engine::SceneObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                             const std::string& texto, const Teclas& teclas) {
    engine::SceneObject& object =
        Widget(scene, name, parent, anchor, position, size, {1.0f, 1.0f, 1.0f, 0.25f});
    object.AddScript<rally::LogicaBoton>();
    Enlazar(object, teclas);
    // The two halves of the wheel pass an empty text and get no label object.
    if (!texto.empty()) {
        Etiqueta(scene, object, texto);
    }
    return object;
}

engine::SceneObject& Boton(engine::Scene& scene, const std::string& name,
                           engine::SceneObject& parent, Vec2 position, const std::string& texto,
                           const Teclas& teclas) {
    engine::SceneObject& object = Widget(scene, name, parent, {1.0f, 1.0f}, position,
                                         {150.0f, 110.0f}, {0.1f, 0.1f, 0.1f, 0.5f});
    // ConectarBotonesCarrera hangs its click actions on this component. The driving controls made
    // by Control carry LogicaBoton instead.
    object.AddComponent<engine::Button>();
    Enlazar(object, teclas);
    Etiqueta(scene, object, texto);
    return object;
}

void Volante(engine::Scene& scene, engine::SceneObject& canvas, ControlesCarrera& out) {
    const Teclas izquierda{{Key::Left, Key::A}, {GamepadButton::DpadLeft}};
    const Teclas derecha{{Key::Right, Key::D}, {GamepadButton::DpadRight}};
    engine::SceneObject& volante = Widget(scene, "Volante", canvas, {0.0f, 0.0f}, {260.0f, 260.0f},
                                          {400.0f, 400.0f}, {1.0f, 1.0f, 1.0f, 0.3f});
    // Leaves presses on the wheel to the two halves laid over it.
    volante.GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto& giro = volante.AddScript<rally::GiroImagenVolante>();
    giro.angulo_maximo = 90;
    Etiqueta(scene, volante, "O");
    // The halves do not turn with the picture: they are the wheel's siblings.
    engine::SceneObject& mitades = scene.CreateObject("MitadesVolante", &canvas);
    // Must stay the same rectangle as the picture's, or the touch areas drift off the wheel. The
    // halves are 200 wide with centres 100 in from either side, so they meet in the middle of the
    // 400.
    mitades.AddComponent<engine::UiRect>().Place({0.0f, 0.0f}, {260.0f, 260.0f}, {400.0f, 400.0f});
    out.boton_izquierda_volante = &Control(scene, "BotonIzquierdaVolante", mitades, {0.0f, 0.5f},
                                           {100.0f, 0.0f}, {200.0f, 400.0f}, "", izquierda);
    out.boton_derecha_volante = &Control(scene, "BotonDerechaVolante", mitades, {1.0f, 0.5f},
                                         {-100.0f, 0.0f}, {200.0f, 400.0f}, "", derecha);
    // Alpha 0 hides the halves but keeps their images, whose raycast setting is left as it was, so
    // they can still be pressed.
    for (engine::SceneObject* mitad : {out.boton_izquierda_volante, out.boton_derecha_volante}) {
        mitad->GetComponent<engine::Image>()->SetAlpha(0.0f);
    }
    out.volante = &volante;
}

}  // namespace

// Call this once per scene: each call creates another canvas and adds another Controles script to
// the logic object.
ControlesCarrera ConstruirControlesCarrera(engine::Scene& scene, engine::SceneObject& gamelogic) {
    ControlesCarrera out;
    engine::SceneObject& canvas = scene.CreateObject("CanvasControles");
    canvas.AddComponent<engine::Canvas>().SetReferenceResolution({1920.0f, 1080.0f});
    canvas.GetComponent<engine::Canvas>()->SetMatchWidthOrHeight(1.0f);
    canvas.AddComponent<engine::UiRect>();
    out.canvas = &canvas;
    const Vec2 pedal{240.0f, 340.0f};
    // Positions are centres. This pedal spans x from -290 to -50 and the brake from -560 to -320,
    // leaving a gap of 30, and both have their lower edge at y = 60.
    out.boton_acelerador =
        &Control(scene, "BotonAcelerador", canvas, {1.0f, 0.0f}, {-170.0f, 230.0f}, pedal, "^",
                 {{Key::Up, Key::W}, {GamepadButton::RightTrigger, GamepadButton::A}});
    out.boton_frenar =
        &Control(scene, "BotonFrenar", canvas, {1.0f, 0.0f}, {-440.0f, 190.0f}, {240.0f, 260.0f},
                 "v", {{Key::Down, Key::S}, {GamepadButton::LeftTrigger, GamepadButton::B}});
    out.boton_izquierda =
        &Control(scene, "BotonIzquierda", canvas, {0.0f, 0.0f}, {170.0f, 190.0f}, {260.0f, 260.0f},
                 "<", {{Key::Left, Key::A}, {GamepadButton::DpadLeft}});
    out.boton_derecha =
        &Control(scene, "BotonDerecha", canvas, {0.0f, 0.0f}, {460.0f, 190.0f}, {260.0f, 260.0f},
                 ">", {{Key::Right, Key::D}, {GamepadButton::DpadRight}});
    // The wheel lies in the same corner as the two arrows and uses the same steering keys. Both
    // sets are built and passed to Controles.
    Volante(scene, canvas, out);
    // The three buttons form a column in steps of 130. At a height of 110 that leaves 20 between
    // them.
    out.boton_pausa = &Boton(scene, "BotonPausa", canvas, {-100.0f, -80.0f}, "II",
                             {{Key::Escape, Key::P}, {GamepadButton::Start}});
    out.boton_cambiar_camara = &Boton(scene, "BotonCambiarCamara", canvas, {-100.0f, -210.0f},
                                      "CAM", {{Key::C}, {GamepadButton::Y}});
    out.boton_voltear_coche = &Boton(scene, "BotonVoltearCoche", canvas, {-100.0f, -340.0f}, "R",
                                     {{Key::R}, {GamepadButton::X}});

    // A new driving control has to be set both in out and here, since the script gets its widgets
    // only through these assignments.
    rally::Controles& controles = gamelogic.AddScript<rally::Controles>();
    controles.boton_acelerador = out.boton_acelerador;
    controles.boton_frenar = out.boton_frenar;
    controles.boton_izquierda = out.boton_izquierda;
    controles.boton_derecha = out.boton_derecha;
    controles.volante = out.volante;
    controles.boton_izquierda_volante = out.boton_izquierda_volante;
    controles.boton_derecha_volante = out.boton_derecha_volante;
    out.controles = &controles;
    return out;
}

// A null button or a script that is not in the scene is skipped, leaving that button without an
// action. Calling this twice would add the actions twice, so one click would switch the camera two
// views on.
void ConectarBotonesCarrera(const ControlesCarrera& controles, engine::Scene& scene) {
    if (controles.boton_cambiar_camara != nullptr) {
        if (auto* cambio = scene.FindScript<rally::CambioCamara>()) {
            // The Button is used without a null test, so the pointer must come from Boton. The
            // action holds a plain pointer to the script, which therefore has to live as long as
            // the button can be clicked.
            controles.boton_cambiar_camara->GetComponent<engine::Button>()->AddOnClick(
                [cambio] { cambio->BotonCambiarSiguienteVistaCamara(); });
        }
    }
    if (controles.boton_voltear_coche != nullptr) {
        if (auto* voltear = scene.FindScript<rally::SistemaVoltearCoche>()) {
            controles.boton_voltear_coche->GetComponent<engine::Button>()->AddOnClick(
                [voltear] { voltear->BotonVoltearCoche(); });
        }
    }
}

}  // namespace content
