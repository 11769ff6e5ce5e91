#include "content/scenes/HudCarrera.h"

#include <string>

#include "content/dressing/RaceMinimap.h"
#include "content/scenes/RaceSceneWiring.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/GUICarrera.h"
#include "game/hud/HUDEfectoPuntuacionesInGame.h"
#include "game/menus/MenuAjustes_Y_Pausa.h"
#include "game/race/GameLogic.h"
#include "game/texts/TextoInterfaz.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAnchor;
using T = rally::TextoInterfaz;

constexpr int kOrdenCanvasHud = 10;
constexpr Color kFondoMensaje{0.02f, 0.03f, 0.06f, 0.72f};
constexpr Color kFondoDrift{0.90f, 0.45f, 0.05f, 0.92f};
constexpr Color kDriftCerrando{0.20f, 0.75f, 0.30f, 0.92f};
constexpr float kAnchoPanelDrift = 840.0f;
// The drift bar opens or closes over its full width in a quarter of a second.
constexpr float kVelocidadPanelDrift = kAnchoPanelDrift * 4.0f;
// Canvas units from the top of the screen. The minimap's square grows with the screen's width
// (0.15 of it) and ends 516 units down on a 2340 × 1080 phone; the messages and the drift panel
// start below that, the drift panel under the final message.
constexpr float kCentroMensajes = 612.0f;
constexpr float kCentroPanelDrift = 740.0f;

engine::Text& Numero(MenuKit& kit, const std::string& name, SceneObject& parent, const Box& box,
                     int size, const std::string& value,
                     TextAnchor alignment = TextAnchor::MiddleCenter) {
    engine::Text& text = kit.Label(name, parent, box, value, {TextRole::Title, alignment, true});
    text.SetFontSize(size);
    // Numbers stay on one line whatever their width.
    text.SetWrap(false);
    return text;
}

engine::Text& Rotulo(MenuKit& kit, const std::string& name, SceneObject& parent, const Box& box,
                     const T::Textos& textos, TextAnchor alignment = TextAnchor::MiddleCenter) {
    engine::Text& text =
        kit.Label(name, parent, box, T::Texto(textos), {TextRole::Small, alignment, true, true});
    text.SetWrap(false);
    return text;
}

// Speed and gear at the bottom centre, between the steering controls on the left and the pedals
// on the right, within the gap a 4:3 screen leaves between them.
void Marcadores(MenuKit& kit, SceneObject& hud, rally::GUICarrera& gui) {
    gui.hud_velocimetro =
        &Numero(kit, "Velocimetro", hud, {kBottom, {75.0f, 150.0f}, {170.0f, 110.0f}}, 80, "0");
    kit.Label("Velocimetro_Unidad", hud, {kBottom, {75.0f, 80.0f}, {170.0f, 50.0f}}, "km/h",
              {TextRole::Small, TextAnchor::MiddleCenter, true, true});
    gui.hud_marchas =
        &Numero(kit, "Marchas", hud, {kBottom, {-90.0f, 150.0f}, {70.0f, 110.0f}}, 80, "1");
    Rotulo(kit, "Marchas_Rotulo", hud, {kBottom, {-90.0f, 80.0f}, {110.0f, 50.0f}}, T::kMarcha);
}

// The clock in the top bar's middle, the race's drift credits at its right beside the pause
// button, lap and position at its left. The strip under the bar beside the minimap stays free.
void BarraSuperior(MenuKit& kit, SceneObject& hud, rally::GUICarrera& gui) {
    kit.Icon("Crono_Icono", hud, {kTop, {-135.0f, -62.0f}, {54.0f, 54.0f}}, MenuIcon::Stopwatch,
             kit.Style().text);
    gui.hud_crono = &Numero(kit, "Crono", hud, {kTop, {35.0f, -62.0f}, {260.0f, 90.0f}}, 66,
                            "00:00", TextAnchor::MiddleLeft);

    SceneObject& creditos =
        kit.Group("Creditos", hud, {kTopRight, {-345.0f, -62.0f}, {250.0f, 100.0f}});
    kit.Icon("Creditos_Icono", creditos, {kLeft, {30.0f, 0.0f}, {52.0f, 52.0f}}, MenuIcon::Coin,
             kit.Style().accent);
    Rotulo(kit, "Creditos_Rotulo", creditos, {kLeft, {140.0f, 24.0f}, {160.0f, 40.0f}},
           T::kCreditosDerrape, TextAnchor::MiddleLeft);
    gui.guitext_suma_creditos =
        &Numero(kit, "SumaCreditos", creditos, {kLeft, {140.0f, -16.0f}, {160.0f, 56.0f}}, 44, "0",
                TextAnchor::MiddleLeft);

    gui.objeto_lap = &kit.Group("Lap", hud, {kTopLeft, {200.0f, -62.0f}, {320.0f, 100.0f}});
    Rotulo(kit, "Lap_Rotulo", *gui.objeto_lap, {kLeft, {70.0f, 0.0f}, {130.0f, 50.0f}}, T::kVuelta,
           TextAnchor::MiddleLeft);
    gui.hud_lap =
        &Numero(kit, "TextoLap", *gui.objeto_lap, {kRight, {-85.0f, 0.0f}, {170.0f, 90.0f}}, 60, "",
                TextAnchor::MiddleLeft);
    gui.objeto_posicion =
        &kit.Group("Posicion", hud, {kTopLeft, {200.0f, -185.0f}, {320.0f, 100.0f}});
    kit.Picture("Posicion_Fondo", *gui.objeto_posicion, {kCenter, {0.0f, 0.0f}, {320.0f, 100.0f}},
                kFondoMensaje);
    Rotulo(kit, "Posicion_Rotulo", *gui.objeto_posicion, {kLeft, {70.0f, 0.0f}, {130.0f, 50.0f}},
           T::kPosicion, TextAnchor::MiddleLeft);
    gui.hud_posicion =
        &Numero(kit, "TextoPosicion", *gui.objeto_posicion,
                {kRight, {-85.0f, 0.0f}, {170.0f, 90.0f}}, 60, "", TextAnchor::MiddleLeft);
}

void PanelDrift(MenuKit& kit, SceneObject& hud, RaceSceneWiring& wiring) {
    rally::GUICarrera& gui = *wiring.gui;
    const Box caja{kTop, {0.0f, -kCentroPanelDrift}, {kAnchoPanelDrift, 80.0f}};
    SceneObject& panel = kit.Group("PanelDrift", hud, caja);
    engine::Image& bar =
        kit.Picture("FondoDrift", panel, {kCenter, {0.0f, 0.0f}, caja.size}, kFondoDrift);
    gui.texto_puntuacion_drifting =
        &Numero(kit, "TextoPuntuacionDrift", panel, {kCenter, {0.0f, 0.0f}, caja.size}, 40, "");
    auto& effect = panel.AddScript<rally::HUDEfectoPuntuacionesInGame>();
    effect.texto = gui.texto_puntuacion_drifting;
    effect.fondo = &bar;
    effect.color_fondo_normal = kFondoDrift;
    effect.color_fondo_desaparecer = kDriftCerrando;
    effect.smooth = kVelocidadPanelDrift;
    gui.script_efecto_puntuacion_drift = &effect;
    wiring.game_logic->script_efecto_puntuacion_drift = &effect;
    wiring.panel_drift = &effect;
}

void Mensajes(MenuKit& kit, SceneObject& canvas, rally::GUICarrera& gui) {
    gui.mensaje_inicial =
        &kit.Picture("MensajeInicial", canvas, {kTop, {0.0f, -kCentroMensajes}, {1300.0f, 170.0f}},
                     kFondoMensaje)
             .Object();
    gui.texto_mensaje_inicial =
        &kit.Label("TextoMensajeInicial", *gui.mensaje_inicial,
                   {kCenter, {0.0f, 42.0f}, {1260.0f, 64.0f}}, {}, {TextRole::Heading});
    gui.tiempo_mensaje_inicial = &Numero(kit, "TiempoMensajeInicial", *gui.mensaje_inicial,
                                         {kCenter, {0.0f, -36.0f}, {1260.0f, 84.0f}}, 68, "");
    gui.mensaje_final =
        &kit.Picture("MensajeFinal", canvas, {kTop, {0.0f, -kCentroMensajes}, {760.0f, 150.0f}},
                     kFondoMensaje)
             .Object();
    gui.texto_mensaje_final = &Numero(kit, "TextoMensajeFinal", *gui.mensaje_final,
                                      {kCenter, {0.0f, 0.0f}, {720.0f, 140.0f}}, 96, "");
}

// Part of the initial message: the time to beat comes with the drivers who set it.
void TiemposIA(MenuKit& kit, rally::GUICarrera& gui) {
    gui.listado_tiempos_ia =
        &kit.Picture("ListadoTiemposIA", *gui.mensaje_inicial,
                     {kCenter, {0.0f, -255.0f}, {740.0f, 320.0f}}, kFondoMensaje)
             .Object();
    kit.Label("TituloListadoTiemposIA", *gui.listado_tiempos_ia,
              {kTop, {0.0f, -40.0f}, {700.0f, 60.0f}}, {},
              {TextRole::Body, TextAnchor::MiddleCenter, true, true});
    for (int row = 0; row < rally::GUICarrera::kFilasTiemposIA; ++row) {
        const float y = 75.0f - 62.0f * static_cast<float>(row);
        gui.array_nombres_pilotos_ia.push_back(
            &kit.Label("NombrePilotoIA_" + std::to_string(row), *gui.listado_tiempos_ia,
                       {kCenter, {-110.0f, y}, {460.0f, 58.0f}}, {},
                       {TextRole::Body, TextAnchor::MiddleLeft}));
        gui.array_tiempos_pilotos_ia.push_back(
            &kit.Label("TiempoPilotoIA_" + std::to_string(row), *gui.listado_tiempos_ia,
                       {kCenter, {230.0f, y}, {220.0f, 58.0f}}, {},
                       {TextRole::Body, TextAnchor::MiddleRight, true}));
    }
}

}  // namespace

SceneObject& ConstruirHudCarrera(engine::Scene& scene, RaceSceneWiring& wiring) {
    MenuKit kit(scene);
    // Over the on-screen controls, so the pause menu takes the taps while it is up.
    SceneObject& canvas = kit.Screen("CanvasHUD", kOrdenCanvasHud);
    rally::GUICarrera& gui = *wiring.gui;
    // The running displays cover the whole screen, so each keeps to its own edge at any shape.
    gui.grupo_hud = &kit.Layer("GrupoHUD", canvas);
    // First, so the displays draw over its top bar.
    SceneObject& minimaps = RaceMinimap::Add(scene, *gui.grupo_hud, gui);
    BarraSuperior(kit, *gui.grupo_hud, gui);
    Marcadores(kit, *gui.grupo_hud, gui);
    PanelDrift(kit, *gui.grupo_hud, wiring);
    Mensajes(kit, canvas, gui);
    TiemposIA(kit, gui);
    wiring.menu->grupo_hud = gui.grupo_hud;
    wiring.menu->minimaps = &minimaps;
    return canvas;
}

}  // namespace content
