#include "content/scenes/RaceSceneWiring.h"

#include "content/dressing/RaceMinimap.h"

#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/hud/GUICarrera.h"
#include "game/hud/HUDEfectoPuntuacionesInGame.h"
#include "game/menus/MenuAjustes_Y_Pausa.h"
#include "game/race/Cronometro.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionPosicionadores.h"
#include "game/race/GestionarSalida.h"
#include "game/race/Posicionador.h"
#include "game/race/TriggerLimitador.h"
#include "game/race/VigilanciaLimitesMundo.h"
#include "game/setup/ConfiguradorPartida.h"
#include "game/setup/GestionadorModosJuego.h"
#include "game/texts/TextoEscenaJuego.h"
#include "game/texts/TextoJuego.h"
#include "game/vehicle/SistemaVoltearCoche.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kReferencia{1920.0f, 1080.0f};
constexpr Vec2 kArribaIzquierda{0.0f, 1.0f};
constexpr Vec2 kArriba{0.5f, 1.0f};
constexpr Vec2 kArribaDerecha{1.0f, 1.0f};
constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr Vec2 kAbajo{0.5f, 0.0f};
constexpr Color kBlanco{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kFondoMensaje{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kFondoPanel{0.05f, 0.05f, 0.1f, 0.85f};
constexpr Color kFondoBoton{0.2f, 0.3f, 0.6f, 1.0f};
constexpr Color kVerde{0.2f, 0.9f, 0.2f, 1.0f};
constexpr Color kRojo{0.9f, 0.1f, 0.1f, 1.0f};
constexpr float kAnchoPanelDrift = 620.0f;
// Canvas units from the top to the middle of the displays that sit under the minimap.
constexpr float kBajoMinimapa = 640.0f;
constexpr int kOrdenCanvasHud = 10;
// The drift bar opens or closes over its full width in a quarter of a second.
constexpr float kVelocidadPanelDrift = kAnchoPanelDrift * 4.0f;

SceneObject& AddRect(engine::Scene& scene, const std::string& name, SceneObject* parent,
                     Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& object = scene.CreateObject(name, parent);
    object.AddComponent<engine::UiRect>().Place(anchor, position, size);
    return object;
}

engine::Text& AddText(engine::Scene& scene, const std::string& name, SceneObject* parent,
                      Vec2 anchor, Vec2 position, Vec2 size, int font_size,
                      const std::string& value = {}) {
    engine::Text& text =
        AddRect(scene, name, parent, anchor, position, size).AddComponent<engine::Text>();
    text.SetFontSize(font_size);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(kBlanco);
    text.SetText(value);
    return text;
}

engine::Image& AddImage(engine::Scene& scene, const std::string& name, SceneObject* parent,
                        Vec2 anchor, Vec2 position, Vec2 size, const Color& color) {
    engine::Image& image =
        AddRect(scene, name, parent, anchor, position, size).AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Button& AddButton(engine::Scene& scene, const std::string& name, SceneObject* parent,
                          Vec2 position, Vec2 size, const std::string& label,
                          std::function<void()> on_click) {
    engine::Image& face = AddImage(scene, name, parent, kCentro, position, size, kFondoBoton);
    engine::Button& button = face.Object().AddComponent<engine::Button>();
    button.AddOnClick(std::move(on_click));
    AddText(scene, name + "_Texto", &face.Object(), kCentro, {0.0f, 0.0f}, size, 36, label);
    return button;
}

// The race scripts in the order their OnCreate must run: the mode first (race setup and the HUD
// read it), the on-screen controls (the player's car takes them when it is created), then race
// setup, so the cars exist before the other scripts look for them.
void AddRaceScripts(engine::Scene& scene, SceneObject& gamelogic, RaceSceneWiring& wiring) {
    gamelogic.AddScript<rally::GestionadorModosJuego>();
    wiring.controles = ConstruirControlesCarrera(scene, gamelogic);
    wiring.configurador = &gamelogic.AddScript<rally::ConfiguradorPartida>();
    wiring.cronometro = &gamelogic.AddScript<rally::Cronometro>();
    wiring.salida = &gamelogic.AddScript<rally::GestionarSalida>();
    wiring.game_logic = &gamelogic.AddScript<rally::GameLogic>();
    wiring.gui = &gamelogic.AddScript<rally::GUICarrera>();
    gamelogic.AddScript<rally::SistemaVoltearCoche>();
    gamelogic.AddScript<rally::VigilanciaLimitesMundo>();
    wiring.menu = &gamelogic.AddScript<rally::MenuAjustes_Y_Pausa>();
    wiring.salida->script_gui_carrera = wiring.gui;
    wiring.salida->script_configurador_partida = wiring.configurador;
}

// Every volume of a chain counts for one car; only the first is live when the race starts.
void WireChain(SceneObject& container, const std::string& tag) {
    auto& chain = container.AddScript<rally::GestionPosicionadores>();
    chain.contenedor_posicionadores = &container;
    for (int n = 0; n < container.ChildCount(); ++n) {
        SceneObject& checkpoint = *container.Child(n);
        auto& script = checkpoint.AddScript<rally::Posicionador>();
        script.tag_coche = tag;
        script.script_gestion_posicionadores = &chain;
        checkpoint.SetActive(n == 0);
    }
}

void WireVolumes(engine::Scene& scene, RaceSceneKind kind, RaceSceneWiring& wiring) {
    if (kind == RaceSceneKind::Circuit) {
        for (const std::string& tag : RaceCarTags()) {
            if (SceneObject* container = scene.Find(race_names::kPrefijoCadena + tag)) {
                WireChain(*container, tag);
                ++wiring.cadenas;
            }
        }
    } else if (SceneObject* meta = scene.Find(race_names::kMeta)) {
        meta->AddScript<rally::Posicionador>().tag_coche = rally::GameLogic::kTagPlayer;
        wiring.meta = meta;
    }
    if (SceneObject* limitadores = scene.Find(race_names::kLimitadores)) {
        for (SceneObject* volume : limitadores->Children()) {
            volume->AddScript<rally::TriggerLimitador>();
            ++wiring.limitadores;
        }
    }
}

void AddStartLights(engine::Scene& scene, SceneObject& canvas, RaceSceneWiring& wiring) {
    // Below the minimap, whose square grows with the screen's width, on every shape up to 21:9.
    SceneObject& lights =
        AddRect(scene, "Semaforo", &canvas, kArriba, {0.0f, -kBajoMinimapa}, {420.0f, 140.0f});
    // Only the lights themselves are drawn: the panel stays empty before and after the countdown.
    for (int n = 0; n < 3; ++n) {
        const float x = -130.0f + 130.0f * static_cast<float>(n);
        wiring.semaforos[n] = &AddImage(scene, "Semaforo_" + std::to_string(n + 1), &lights,
                                        kCentro, {x, 0.0f}, {110.0f, 110.0f}, kRojo)
                                   .Object();
    }
    wiring.salida->semaforo_1 = wiring.semaforos[0];
    wiring.salida->semaforo_2 = wiring.semaforos[1];
    wiring.salida->semaforo_3 = wiring.semaforos[2];
    wiring.menu->semaforo = &lights;
}

void AddMessages(engine::Scene& scene, SceneObject& canvas, rally::GUICarrera& gui) {
    gui.mensaje_inicial = &AddImage(scene, "MensajeInicial", &canvas, kCentro, {0.0f, 120.0f},
                                    {1300.0f, 220.0f}, kFondoMensaje)
                               .Object();
    gui.texto_mensaje_inicial = &AddText(scene, "TextoMensajeInicial", gui.mensaje_inicial, kCentro,
                                         {0.0f, 45.0f}, {1260.0f, 80.0f}, 52);
    gui.tiempo_mensaje_inicial = &AddText(scene, "TiempoMensajeInicial", gui.mensaje_inicial,
                                          kCentro, {0.0f, -50.0f}, {1260.0f, 90.0f}, 72);
    gui.mensaje_final = &AddImage(scene, "MensajeFinal", &canvas, kCentro, {0.0f, 120.0f},
                                  {900.0f, 220.0f}, kFondoMensaje)
                             .Object();
    gui.texto_mensaje_final = &AddText(scene, "TextoMensajeFinal", gui.mensaje_final, kCentro,
                                       {0.0f, 0.0f}, {860.0f, 200.0f}, 110);
}

void AddDriftPanel(engine::Scene& scene, SceneObject& hud, RaceSceneWiring& wiring) {
    rally::GUICarrera& gui = *wiring.gui;
    SceneObject& panel = AddRect(scene, "PanelDrift", &hud, kArriba, {0.0f, -kBajoMinimapa},
                                 {kAnchoPanelDrift, 80.0f});
    engine::Image& bar = AddImage(scene, "FondoDrift", &panel, kCentro, {0.0f, 0.0f},
                                  {kAnchoPanelDrift, 80.0f}, kFondoBoton);
    gui.texto_puntuacion_drifting = &AddText(scene, "TextoPuntuacionDrift", &panel, kCentro,
                                             {0.0f, 0.0f}, {kAnchoPanelDrift, 80.0f}, 44);
    auto& effect = panel.AddScript<rally::HUDEfectoPuntuacionesInGame>();
    effect.texto = gui.texto_puntuacion_drifting;
    effect.fondo = &bar;
    effect.color_fondo_normal = kFondoBoton;
    effect.color_fondo_desaparecer = kVerde;
    effect.smooth = kVelocidadPanelDrift;
    gui.script_efecto_puntuacion_drift = &effect;
    wiring.game_logic->script_efecto_puntuacion_drift = &effect;
    wiring.panel_drift = &effect;
}

void AddRunningDisplays(engine::Scene& scene, SceneObject& canvas, RaceSceneWiring& wiring) {
    rally::GUICarrera& gui = *wiring.gui;
    // The running displays cover the whole screen, so each keeps to its own edge at any shape.
    gui.grupo_hud = &scene.CreateObject("GrupoHUD", &canvas);
    gui.grupo_hud->AddComponent<engine::UiRect>().Fill();
    SceneObject* hud = gui.grupo_hud;
    // First, so the displays draw over its top bar.
    SceneObject& minimaps = RaceMinimap::Add(scene, *hud, gui);
    // Speed and gear sit at the bottom centre, between the steering controls on the left and
    // the pedals on the right, within the gap a 4:3 screen leaves between them (canvas units 590
    // to 880 from the left of a 1440 wide canvas).
    gui.hud_velocimetro =
        &AddText(scene, "Velocimetro", hud, kAbajo, {75.0f, 150.0f}, {170.0f, 110.0f}, 80, "0");
    // Three digits stay on one line.
    gui.hud_velocimetro->SetWrap(false);
    AddText(scene, "Velocimetro_Unidad", hud, kAbajo, {75.0f, 75.0f}, {170.0f, 50.0f}, 34, "km/h");
    gui.hud_marchas =
        &AddText(scene, "Marchas", hud, kAbajo, {-90.0f, 135.0f}, {70.0f, 110.0f}, 80, "1");
    gui.hud_crono =
        &AddText(scene, "Crono", hud, kArriba, {0.0f, -60.0f}, {400.0f, 90.0f}, 70, "00:00");
    gui.objeto_lap =
        &AddRect(scene, "Lap", hud, kArribaIzquierda, {200.0f, -60.0f}, {320.0f, 90.0f});
    gui.hud_lap =
        &AddText(scene, "TextoLap", gui.objeto_lap, kCentro, {0.0f, 0.0f}, {320.0f, 90.0f}, 64);
    gui.objeto_posicion =
        &AddRect(scene, "Posicion", hud, kArribaIzquierda, {200.0f, -160.0f}, {320.0f, 90.0f});
    gui.hud_posicion = &AddText(scene, "TextoPosicion", gui.objeto_posicion, kCentro, {0.0f, 0.0f},
                                {320.0f, 90.0f}, 64);
    gui.guitext_suma_creditos = &AddText(scene, "SumaCreditos", hud, kArribaDerecha,
                                         {-330.0f, -170.0f}, {300.0f, 60.0f}, 44, "0");
    wiring.menu->grupo_hud = gui.grupo_hud;
    wiring.menu->minimaps = &minimaps;
    AddDriftPanel(scene, *hud, wiring);
}

// Part of the initial message: the time to beat comes with the drivers who set it.
void AddComputerTimes(engine::Scene& scene, rally::GUICarrera& gui) {
    gui.listado_tiempos_ia = &AddImage(scene, "ListadoTiemposIA", gui.mensaje_inicial, kCentro,
                                       {0.0f, -350.0f}, {900.0f, 300.0f}, kFondoMensaje)
                                  .Object();
    AddText(scene, "TituloListadoTiemposIA", gui.listado_tiempos_ia, kCentro, {0.0f, 185.0f},
            {900.0f, 60.0f}, 40);
    for (int row = 0; row < rally::GUICarrera::kFilasTiemposIA; ++row) {
        const float y = 105.0f - 70.0f * static_cast<float>(row);
        gui.array_nombres_pilotos_ia.push_back(
            &AddText(scene, "NombrePilotoIA_" + std::to_string(row), gui.listado_tiempos_ia,
                     kCentro, {-180.0f, y}, {500.0f, 60.0f}, 40));
        gui.array_tiempos_pilotos_ia.push_back(
            &AddText(scene, "TiempoPilotoIA_" + std::to_string(row), gui.listado_tiempos_ia,
                     kCentro, {270.0f, y}, {300.0f, 60.0f}, 40));
    }
}

// One row of three choices, each a button with its check mark.
template <class Handler>
void AddChoiceRow(engine::Scene& scene, SceneObject& panel, const std::string& name,
                  const std::string& caption, float y, const std::array<std::string, 3>& labels,
                  std::array<engine::Image*, 3>& marks, std::array<engine::Button*, 3>& buttons,
                  Handler handler) {
    AddText(scene, name + "_Titulo", &panel, kCentro, {-560.0f, y}, {360.0f, 80.0f}, 40, caption);
    for (int n = 0; n < 3; ++n) {
        const float x = -240.0f + 300.0f * static_cast<float>(n);
        const std::string button_name = name + "_" + std::to_string(n);
        buttons[n] = &AddButton(scene, button_name, &panel, {x, y}, {260.0f, 90.0f}, labels[n],
                                [handler, n] { handler(n); });
        marks[n] = &AddImage(scene, button_name + "_Marca", &buttons[n]->Object(), kCentro,
                             {110.0f, 25.0f}, {36.0f, 36.0f}, kVerde);
    }
}

// The text table has no words for the schemes and the steering sensitivity, so their buttons
// carry signs that read the same in every language: buttons, steering wheel, tilt.
void AddPauseMenu(engine::Scene& scene, SceneObject& canvas, RaceSceneWiring& wiring) {
    rally::MenuAjustes_Y_Pausa* menu = wiring.menu;
    // The pause button sits with the on-screen controls, so it works from the first frame, also
    // while the initial message is up.
    wiring.boton_pausa = wiring.controles.boton_pausa->GetComponent<engine::Button>();
    wiring.boton_pausa->AddOnClick([menu] { menu->BotonMenuPausa(); });

    SceneObject& panel =
        AddImage(scene, "MenuPausa", &canvas, kCentro, {0.0f, 0.0f}, {1500.0f, 860.0f}, kFondoPanel)
            .Object();
    menu->menu_pausa = &panel;
    AddChoiceRow(scene, panel, "BotonControl", rally::TextoJuego::control, 250.0f,
                 {"< >", "( O )", "<~>"}, menu->array_marcas_seleccion_controles,
                 wiring.botones_control, [menu](int n) { menu->BotonSeleccionControl(n); });
    AddChoiceRow(scene, panel, "BotonSensibilidad", rally::TextoJuego::control + " +", 90.0f,
                 {"1", "1.5", "2"}, menu->array_marcas_sensibilidad_control,
                 wiring.botones_sensibilidad, [menu](int n) { menu->BotonAjusteControl(n); });
    AddChoiceRow(scene, panel, "BotonFrenos", rally::TextoJuego::frenos, -70.0f, {"2", "2.5", "3"},
                 menu->array_marcas_sensibilidad_frenos, wiring.botones_frenos,
                 [menu](int n) { menu->BotonAjusteFreno(n); });
    wiring.boton_continuar =
        &AddButton(scene, "BotonContinuar", &panel, {-250.0f, -300.0f}, {420.0f, 110.0f},
                   rally::TextoJuego::boton_continuar, [menu] { menu->BotonContinuar(); });
    wiring.boton_continuar->Object()
        .AddComponent<engine::KeyBinding>()
        .AddKey(engine::Key::Backspace)
        .AddButton(engine::GamepadButton::Back);
    wiring.boton_abandonar =
        &AddButton(scene, "BotonAbandonar", &panel, {250.0f, -300.0f}, {420.0f, 110.0f},
                   rally::TextoJuego::boton_abandonar, [menu] { menu->BotonAbandonar(); });
    panel.SetActive(false);
}

engine::Text* TextNamed(const SceneObject& canvas, const char* name) {
    const SceneObject* object = canvas.FindDescendant(name);
    return object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
}

// The pause menu's and the HUD's captions in the player's language, from the scene's binder.
void AddTextBinder(SceneObject& gamelogic, const SceneObject& canvas) {
    auto& textos = gamelogic.AddScript<rally::TextoEscenaJuego>();
    textos.texto_boton_abandonar = TextNamed(canvas, "BotonAbandonar_Texto");
    textos.texto_boton_continuar = TextNamed(canvas, "BotonContinuar_Texto");
    textos.texto_sensibilidad_control = TextNamed(canvas, "BotonControl_Titulo");
    textos.texto_sensibilidad_frenos = TextNamed(canvas, "BotonFrenos_Titulo");
    textos.titulo_listado_tiempos_ia = TextNamed(canvas, "TituloListadoTiemposIA");
}

void AddHud(engine::Scene& scene, RaceSceneWiring& wiring) {
    SceneObject& canvas = scene.CreateObject("CanvasHUD");
    // Over the on-screen controls, so the pause menu takes the taps while it is up.
    auto& hud_canvas = canvas.AddComponent<engine::Canvas>();
    hud_canvas.SetReferenceResolution(kReferencia);
    // Scaled by the screen's height, as the on-screen controls are: from 4:3 to 21:9 the
    // displays keep their size beside the controls and none leaves the screen.
    hud_canvas.SetMatchWidthOrHeight(1.0f);
    hud_canvas.SetSortOrder(kOrdenCanvasHud);
    AddRunningDisplays(scene, canvas, wiring);
    AddMessages(scene, canvas, *wiring.gui);
    AddComputerTimes(scene, *wiring.gui);
    AddStartLights(scene, canvas, wiring);
    AddPauseMenu(scene, canvas, wiring);
    AddTextBinder(*wiring.gamelogic, canvas);
}

}  // namespace

std::vector<std::string> RaceCarTags() {
    std::vector<std::string> tags{rally::GameLogic::kTagPlayer};
    for (int n = 0; n < rally::GameLogic::kNumeroContadores - 1; ++n) {
        tags.push_back("Player_IA_" + std::to_string(n));
    }
    return tags;
}

bool WireRaceScene(engine::Scene& scene, RaceSceneKind kind, RaceSceneWiring* added) {
    RaceSceneWiring wiring;
    wiring.camaras = ConstruirCamarasCarrera(scene);
    wiring.camara_exterior = wiring.camaras.camara_exterior;
    wiring.gamelogic = &scene.CreateObject(race_names::kGameLogic);
    AddRaceScripts(scene, *wiring.gamelogic, wiring);
    AddHud(scene, wiring);
    WireVolumes(scene, kind, wiring);
    ConectarBotonesCarrera(wiring.controles, scene);
    if (added != nullptr) {
        *added = wiring;
    }
    return true;
}

}  // namespace content
