/*
 * Lays out the driving controls on their own canvas and connects them to the scripts that act on
 * them, in two stages. ConstruirControlesCarrera creates the buttons and the wheel through a
 * MenuKit, collects pointers to them in one struct and copies the driving ones into a Controles
 * script. ConectarBotonesCarrera later takes that struct and gives the view and recovery buttons
 * their click handlers, since the scripts they call may not exist during the first stage. The
 * struct owns nothing; its pointers refer to objects of the scene.
 */
#include "content/controls/ControlesCarrera.h"

#include <initializer_list>
#include <string>

#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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

// An initializer_list refers to an array it does not own. A Teclas written inside a call lasts
// until that full expression ends, which is enough for kit.Keys here, but it must not be stored
// for later use.
struct Teclas {
    std::initializer_list<Key> keys;
    std::initializer_list<GamepadButton> buttons;
};

// Plates a thumb can find without looking, dark enough that the white pictures on them read
// over snow as over tarmac.
constexpr engine::Color kPlaca{0.04f, 0.05f, 0.09f, 0.38f};
// More opaque than the plate of the held controls, with an alpha of 0.55 against 0.38.
constexpr engine::Color kPlacaBoton{0.04f, 0.05f, 0.09f, 0.55f};
constexpr engine::Color kDibujo{1.0f, 1.0f, 1.0f, 0.9f};

// A control held down: a pedal or a steering button.
engine::SceneObject& Control(MenuKit& kit, const std::string& name, engine::SceneObject& parent,
                             const Box& box, MenuIcon dibujo, const Teclas& teclas) {
    engine::SceneObject& object =
        kit.Plate(name, parent, box, kPlaca, dibujo, 0.78f, kDibujo).Object();
    // Held controls get LogicaBoton and no Button component, whereas Boton below does the reverse.
    // Click handlers can therefore be added to what Boton makes, but not to these.
    object.AddScript<rally::LogicaBoton>();
    kit.Keys(object, teclas.keys, teclas.buttons);
    return object;
}

// A button pressed once, in the column at the top right.
engine::SceneObject& Boton(MenuKit& kit, const std::string& name, engine::SceneObject& parent,
                           Vec2 position, MenuIcon dibujo, const Teclas& teclas) {
    engine::SceneObject& object = kit.Plate(name, parent, {kTopRight, position, {150.0f, 110.0f}},
                                            kPlacaBoton, dibujo, 0.62f, kDibujo)
                                      .Object();
    object.AddComponent<engine::Button>();
    kit.Keys(object, teclas.keys, teclas.buttons);
    return object;
}

// Builds the wheel from a turning picture and two touch areas over the same box. It writes three
// pointers into out, so it has to run before the Controles script is filled from them.
void Volante(MenuKit& kit, engine::SceneObject& canvas, ControlesCarrera& out) {
    const Teclas izquierda{{Key::Left, Key::A}, {GamepadButton::DpadLeft}};
    const Teclas derecha{{Key::Right, Key::D}, {GamepadButton::DpadRight}};
    const Box sitio{kBottomLeft, {260.0f, 260.0f}, {400.0f, 400.0f}};
    // The wheel itself is the picture that turns; it takes no finger, its halves do.
    engine::Image& volante = kit.Icon("Volante", canvas, sitio, MenuIcon::SteeringWheel, kDibujo);
    engine::SceneObject& objeto = volante.Object();
    auto& giro = objeto.AddScript<rally::GiroImagenVolante>();
    giro.angulo_maximo = 90;
    // The halves do not turn with the picture: they are the wheel's siblings.
    engine::SceneObject& mitades = kit.Group("MitadesVolante", canvas, sitio);
    // Each half is 200 units wide and centred 100 in from its edge, so the two meet in the middle
    // of the 400-unit box without overlapping.
    out.boton_izquierda_volante =
        &kit.Picture("BotonIzquierdaVolante", mitades, {kLeft, {100.0f, 0.0f}, {200.0f, 400.0f}},
                     {1.0f, 1.0f, 1.0f, 0.0f})
             .Object();
    out.boton_derecha_volante =
        &kit.Picture("BotonDerechaVolante", mitades, {kRight, {-100.0f, 0.0f}, {200.0f, 400.0f}},
                     {1.0f, 1.0f, 1.0f, 0.0f})
             .Object();
    // The halves have zero alpha and cannot be seen, so being a raycast target is what lets them
    // take a touch. The Image is used without a null check and relies on kit.Picture having put
    // one there.
    for (engine::SceneObject* mitad : {out.boton_izquierda_volante, out.boton_derecha_volante}) {
        mitad->GetComponent<engine::Image>()->SetRaycastTarget(true);
        mitad->AddScript<rally::LogicaBoton>();
    }
    // These repeat the keys and pad buttons of BotonIzquierda and BotonDerecha, so a change to the
    // steering bindings has to be made in both places.
    kit.Keys(*out.boton_izquierda_volante, izquierda.keys, izquierda.buttons);
    kit.Keys(*out.boton_derecha_volante, derecha.keys, derecha.buttons);
    out.volante = &objeto;
}

}  // namespace

ControlesCarrera ConstruirControlesCarrera(engine::Scene& scene, engine::SceneObject& gamelogic) {
    ControlesCarrera out;
    MenuKit kit(scene);
    engine::SceneObject& canvas = kit.Screen("CanvasControles");
    canvas.AddComponent<engine::UiRect>();
    out.canvas = &canvas;
    out.boton_acelerador =
        &Control(kit, "BotonAcelerador", canvas,
                 {kBottomRight, {-170.0f, 230.0f}, {240.0f, 340.0f}}, MenuIcon::Accelerator,
                 {{Key::Up, Key::W}, {GamepadButton::RightTrigger, GamepadButton::A}});
    out.boton_frenar = &Control(
        kit, "BotonFrenar", canvas, {kBottomRight, {-440.0f, 190.0f}, {240.0f, 260.0f}},
        MenuIcon::Brake, {{Key::Down, Key::S}, {GamepadButton::LeftTrigger, GamepadButton::B}});
    // This button spans 40 to 300 units from the left and the next one 330 to 590. The wheel's box
    // covers 60 to 460, so the two ways of steering share the same corner.
    out.boton_izquierda =
        &Control(kit, "BotonIzquierda", canvas, {kBottomLeft, {170.0f, 190.0f}, {260.0f, 260.0f}},
                 MenuIcon::SteerLeft, {{Key::Left, Key::A}, {GamepadButton::DpadLeft}});
    out.boton_derecha =
        &Control(kit, "BotonDerecha", canvas, {kBottomLeft, {460.0f, 190.0f}, {260.0f, 260.0f}},
                 MenuIcon::SteerRight, {{Key::Right, Key::D}, {GamepadButton::DpadRight}});
    Volante(kit, canvas, out);
    // The three buttons of this column are 130 units apart and 110 high, which leaves a gap of 20
    // between them.
    out.boton_pausa = &Boton(kit, "BotonPausa", canvas, {-100.0f, -80.0f}, MenuIcon::Pause,
                             {{Key::Escape, Key::P}, {GamepadButton::Start}});
    out.boton_cambiar_camara = &Boton(kit, "BotonCambiarCamara", canvas, {-100.0f, -210.0f},
                                      MenuIcon::Camera, {{Key::C}, {GamepadButton::Y}});
    out.boton_voltear_coche = &Boton(kit, "BotonVoltearCoche", canvas, {-100.0f, -340.0f},
                                     MenuIcon::Recover, {{Key::R}, {GamepadButton::X}});

    // The controls exist by now, so the script's pointers are filled straight away. The pause,
    // view and recovery buttons are not passed to it and are reachable only through the returned
    // struct.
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

// A null button or a script that the scene lacks leaves that button without a handler, and nothing
// is reported. The pause button is not handled here.
void ConectarBotonesCarrera(const ControlesCarrera& controles, engine::Scene& scene) {
    if (controles.boton_cambiar_camara != nullptr) {
        if (auto* cambio = scene.FindScript<rally::CambioCamara>()) {
            // The handler keeps a plain pointer to the script, so the script must live as long as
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
