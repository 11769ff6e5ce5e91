/*
 * Builds the race's pause menu as a shade on the shared canvas with one panel inside it, and hands
 * its parts to the scripts that drive it. One helper lays out each settings row; clicks go
 * straight to the menu script, while check marks, buttons and captions are stored in that script,
 * the wiring and the text binder. The wiring must already hold the menu script, the game logic
 * object and the on-screen pause button. Further rows can be added later by finding the panel by
 * name.
 */
#include "content/scenes/MenuPausaCarrera.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "content/controls/ControlesCarrera.h"
#include "content/scenes/RaceSceneWiring.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuAjustes_Y_Pausa.h"
#include "game/menus/PausaEnSegundoPlano.h"
#include "game/texts/TextoEscenaJuego.h"
#include "game/texts/TextoInterfaz.h"
#include "game/texts/TextoJuego.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::TextAnchor;
using T = rally::TextoInterfaz;

// Children are placed from the panel's centre, so half of this height, 500, is the top edge for
// the rows and the bottom edge for Continue and Retire.
constexpr engine::Vec2 kTamanoPanel{1500.0f, 1000.0f};
constexpr engine::Vec2 kTamanoOpcion{270.0f, 120.0f};
// Rows from the panel's top: under the title, one row every 135 units; the fourth and fifth are
// the co-driver's and the ghost's, on a stage.
constexpr float kPrimeraFila = 175.0f;
// Row 4 is centred at 500 - 175 - 4 * 135 = -215 and its buttons end at -275, above the two bottom
// buttons, whose top edge is at -355.
constexpr float kEntreFilas = 135.0f;

}  // namespace

// The name must stay the one given to the panel below. The search has to include inactive objects
// because the shade holding the panel is switched off once built.
SceneObject* PanelMenuPausa(engine::Scene& scene) {
    return scene.FindIncludingInactive("PanelPausa");
}

// Returns the caption and the buttons so the caller can bind them, and writes the check marks
// through `marcas`. Choice n, its button, its mark and the number passed to `elegir` all share one
// index.
FilaMenuPausa AnadirFilaMenuPausa(MenuKit& kit, SceneObject& panel, const char* nombre, int fila,
                                  const std::string& titulo,
                                  std::span<const OpcionMenuPausa> opciones,
                                  std::span<engine::Image*> marcas,
                                  const std::function<void(int)>& elegir) {
    FilaMenuPausa hecha;
    // Measured up from the panel's centre: row 0 gives 500 - 175 = 325, row 1 gives 190.
    const float y = kTamanoPanel.y / 2.0f - kPrimeraFila - kEntreFilas * static_cast<float>(fila);
    hecha.titulo =
        &kit.Label(std::string(nombre) + "_Titulo", panel, {kCenter, {-545.0f, y}, {340.0f, 90.0f}},
                   titulo, {TextRole::Heading, TextAnchor::MiddleLeft, true});
    // The shortest of the three lists decides, so no index runs past an end. Choices beyond it get
    // no button, and unused entries in `botones` stay null.
    const size_t choices = std::min({opciones.size(), marcas.size(), hecha.botones.size()});
    for (size_t n = 0; n < choices; ++n) {
        const std::string boton = std::string(nombre) + "_" + std::to_string(n);
        // Centres fall at -160, 140 and 440; with buttons 270 wide that leaves 30 between them,
        // and the last ends at 575, inside the panel's half width of 750.
        const float x = -160.0f + 300.0f * static_cast<float>(n);
        // Each handler holds its own copy of `elegir` and of the index, so the caller may pass a
        // temporary lambda.
        MenuButton made = kit.Button(boton, panel, {kCenter, {x, y}, kTamanoOpcion},
                                     T::Texto(opciones[n].palabra), [elegir, n] { elegir(n); });
        made.label.SetFontSize(kit.Style().small_size);
        // The word moves to a strip at the button's foot, leaving the space above it for the
        // pictures.
        made.label.Object().GetComponent<engine::UiRect>()->Place(kBottom, {0.0f, 26.0f},
                                                                  {kTamanoOpcion.x - 16.0f, 40.0f});
        const auto& dibujos = opciones[n].dibujos;
        for (size_t d = 0; d < dibujos.size(); ++d) {
            // Centres the pictures as a group: one sits at 0, two at -30 and 30. With no pictures
            // the loop body never runs.
            const float dx =
                60.0f * (static_cast<float>(d) - 0.5f * static_cast<float>(dibujos.size() - 1));
            kit.Icon(boton + "_Icono_" + std::to_string(d), made.Object(),
                     {kCenter, {dx, 18.0f}, {62.0f, 62.0f}}, dibujos[d], kit.Style().text);
        }
        marcas[n] = &kit.Icon(boton + "_Marca", made.Object(),
                              {kTopRight, {-22.0f, -22.0f}, {36.0f, 36.0f}}, MenuIcon::Check,
                              kit.Style().accent);
        hecha.botones[n] = &made.button;
    }
    return hecha;
}

// Call it after the race's displays are on `canvas`, since the driver times title is looked up
// there near the end.
void ConstruirMenuPausaCarrera(engine::Scene& scene, SceneObject& canvas, RaceSceneWiring& wiring) {
    rally::MenuAjustes_Y_Pausa* menu = wiring.menu;
    // The pause button sits with the on-screen controls, so it works from the first frame, also
    // while the initial message is up.
    wiring.boton_pausa = wiring.controles.boton_pausa->GetComponent<engine::Button>();
    wiring.boton_pausa->AddOnClick([menu] { menu->BotonMenuPausa(); });
    menu->Object().AddScript<rally::PausaEnSegundoPlano>().boton_pausa = wiring.boton_pausa;

    MenuKit kit(scene);
    // The menu script gets this shade as its menu object; the panel is its child, so switching the
    // shade hides or shows everything together.
    SceneObject& cubierta = kit.Shade("MenuPausa", canvas).Object();
    SceneObject& panel = kit.Panel("PanelPausa", cubierta, {kCenter, {0.0f, 0.0f}, kTamanoPanel},
                                   T::Texto(T::kPausa));
    menu->menu_pausa = &cubierta;

    // The array of choices is a temporary that lives until the call ends, which is enough because
    // the row builder reads the span only while it runs.
    const FilaMenuPausa control = AnadirFilaMenuPausa(
        kit, panel, "BotonControl", 0, rally::TextoJuego::control,
        std::array<OpcionMenuPausa, 3>{
            {{{MenuIcon::SteerLeft, MenuIcon::SteerRight}, T::kEsquemaBotones},
             {{MenuIcon::SteeringWheel}, T::kEsquemaVolante},
             {{MenuIcon::Tilt}, T::kEsquemaInclinacion}}},
        menu->array_marcas_seleccion_controles, [menu](int n) { menu->BotonSeleccionControl(n); });
    const FilaMenuPausa direccion = AnadirFilaMenuPausa(
        kit, panel, "BotonSensibilidad", 1, T::Texto(T::kSensibilidadDireccion),
        std::array<OpcionMenuPausa, 3>{{{{MenuIcon::LevelLow}, T::kNivelBajo},
                                        {{MenuIcon::LevelMedium}, T::kNivelMedio},
                                        {{MenuIcon::LevelHigh}, T::kNivelAlto}}},
        menu->array_marcas_sensibilidad_control, [menu](int n) { menu->BotonAjusteControl(n); });
    const FilaMenuPausa frenos = AnadirFilaMenuPausa(
        kit, panel, "BotonFrenos", 2, rally::TextoJuego::frenos,
        std::array<OpcionMenuPausa, 3>{{{{MenuIcon::LevelLow}, T::kFrenoSuave},
                                        {{MenuIcon::LevelMedium}, T::kFrenoMedio},
                                        {{MenuIcon::LevelHigh}, T::kFrenoFuerte}}},
        menu->array_marcas_sensibilidad_frenos, [menu](int n) { menu->BotonAjusteFreno(n); });
    wiring.botones_control = control.botones;
    wiring.botones_sensibilidad = direccion.botones;
    wiring.botones_frenos = frenos.botones;

    const float abajo = -kTamanoPanel.y / 2.0f + 90.0f;
    MenuButton continuar = kit.Button(
        "BotonContinuar", panel, {kCenter, {-260.0f, abajo}, {440.0f, 110.0f}},
        rally::TextoJuego::boton_continuar, [menu] { menu->BotonContinuar(); },
        ButtonKind::Primary);
    // Backspace and the gamepad's Back are bound to Continue, not to Retire.
    continuar.Object()
        .AddComponent<engine::KeyBinding>()
        .AddKey(engine::Key::Backspace)
        .AddButton(engine::GamepadButton::Back);
    MenuButton abandonar = kit.Button(
        "BotonAbandonar", panel, {kCenter, {260.0f, abajo}, {440.0f, 110.0f}},
        rally::TextoJuego::boton_abandonar, [menu] { menu->BotonAbandonar(); }, ButtonKind::Quiet);
    wiring.boton_continuar = &continuar.button;
    wiring.boton_abandonar = &abandonar.button;

    // The captions in the player's language, from the scene's binder.
    auto& textos = wiring.gamelogic->AddScript<rally::TextoEscenaJuego>();
    textos.texto_boton_abandonar = &abandonar.label;
    textos.texto_boton_continuar = &continuar.label;
    textos.texto_sensibilidad_control = control.titulo;
    textos.texto_sensibilidad_frenos = frenos.titulo;
    // The title belongs to the race displays, not to this menu, so it is bound only if the canvas
    // has it.
    if (SceneObject* titulo = canvas.FindDescendant("TituloListadoTiemposIA")) {
        textos.titulo_listado_tiempos_ia = titulo->GetComponent<engine::Text>();
    }
    // Done last, once every part is built and wired, so the scene starts with the menu shut.
    cubierta.SetActive(false);
}

}  // namespace content
