/*
 * Gives a built race scene its cameras, scripts, screens and volume logic. WireRaceScene runs the
 * steps in a fixed order around one RaceSceneWiring record, in which earlier steps leave pointers
 * for later ones: AddStartLights dereferences the salida and menu that AddRaceScripts stored,
 * without a check. The track's volumes are instead looked up in the scene by name, and the buttons
 * are connected at the end.
 */
#include "content/scenes/RaceSceneWiring.h"

#include "content/scenes/HudCarrera.h"
#include "content/scenes/MenuPausaCarrera.h"
#include "content/scenes/PorticoSalida.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/hud/GUICarrera.h"
#include "game/menus/MenuAjustes_Y_Pausa.h"
#include "game/names/Nombres.h"
#include "game/race/Cronometro.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionPosicionadores.h"
#include "game/race/GestionarSalida.h"
#include "game/race/Posicionador.h"
#include "game/race/TriggerLimitador.h"
#include "game/race/VigilanciaLimitesMundo.h"
#include "game/setup/ConfiguradorPartida.h"
#include "game/setup/GestionadorModosJuego.h"
#include "game/vehicle/SistemaVoltearCoche.h"

namespace content {
namespace {

using engine::SceneObject;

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
    // Not kept in the record: the track builder finds this script through the scene and fills in
    // its recovery line after the wiring returns.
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
    // Child order is driving order, so the index alone decides which gate starts live: of 12
    // children, just child 0.
    for (int n = 0; n < container.ChildCount(); ++n) {
        SceneObject& checkpoint = *container.Child(n);
        auto& script = checkpoint.AddScript<rally::Posicionador>();
        script.tag_coche = tag;
        script.script_gestion_posicionadores = &chain;
        checkpoint.SetActive(n == 0);
    }
}

// Absent objects are skipped without a message; the counts in the record tell how many were found.
// A chain is found only if its name is the prefix plus the exact car tag, otherwise its gates get
// no scripts.
void WireVolumes(engine::Scene& scene, RaceSceneKind kind, RaceSceneWiring& wiring) {
    if (kind == RaceSceneKind::Circuit) {
        for (const std::string& tag : rally::nombres::TagsCoches()) {
            if (SceneObject* container = scene.Find(content::track_names::kChainPrefix + tag)) {
                WireChain(*container, tag);
                ++wiring.cadenas;
            }
        }
    } else if (SceneObject* meta = scene.Find(content::track_names::kFinish)) {
        // A stage has one finish instead of a chain, so no chain script is set here and the volume
        // carries just the player's tag.
        meta->AddScript<rally::Posicionador>().tag_coche = rally::nombres::kTagPlayer;
        wiring.meta = meta;
    }
    if (SceneObject* limitadores = scene.Find(content::track_names::kBoundaries)) {
        for (SceneObject* volume : limitadores->Children()) {
            volume->AddScript<rally::TriggerLimitador>();
            ++wiring.limitadores;
        }
    }
}

void AddStartLights(engine::Scene& scene, RaceSceneWiring& wiring) {
    const PorticoSalida portico = ConstruirPorticoSalida(scene);
    wiring.semaforos = portico.luces;
    wiring.salida->semaforo_1 = portico.luces[0];
    wiring.salida->semaforo_2 = portico.luces[1];
    wiring.salida->semaforo_3 = portico.luces[2];
    wiring.salida->sonido_semaforo = portico.pitido;
    wiring.salida->sonido_salida = portico.pitido_salida;
    // The menu gets the whole gantry object, whereas the start procedure gets the three lit faces
    // one by one.
    wiring.menu->semaforo = portico.portico;
}

void AddHud(engine::Scene& scene, RaceSceneWiring& wiring) {
    // The canvas comes first because the pause menu takes it as an argument.
    SceneObject& canvas = ConstruirHudCarrera(scene, wiring);
    AddStartLights(scene, wiring);
    ConstruirMenuPausaCarrera(scene, canvas, wiring);
}

}  // namespace

// Each call creates another GameLogic object, so a scene is to be wired once.
bool WireRaceScene(engine::Scene& scene, RaceSceneKind kind, RaceSceneWiring* added) {
    RaceSceneWiring wiring;
    wiring.camaras = ConstruirCamarasCarrera(scene);
    wiring.camara_exterior = wiring.camaras.camara_exterior;
    wiring.gamelogic = &scene.CreateObject(rally::nombres::kGameLogic);
    AddRaceScripts(scene, *wiring.gamelogic, wiring);
    AddHud(scene, wiring);
    WireVolumes(scene, kind, wiring);
    ConectarBotonesCarrera(wiring.controles, scene);
    // Copied after all the steps, so the caller also receives the chain and boundary counts.
    if (added != nullptr) {
        *added = wiring;
    }
    return true;
}

}  // namespace content
