#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/cameras/CamarasCarrera.h"
#include "content/controls/ControlesCarrera.h"
#include "content/track/RaceSceneKind.h"
#include "content/track/TrackNames.h"

namespace engine {
class Button;
class Scene;
class SceneObject;
}  // namespace engine

namespace rally {
class ConfiguradorPartida;
class Cronometro;
class GameLogic;
class GestionarSalida;
class GUICarrera;
class HUDEfectoPuntuacionesInGame;
class MenuAjustes_Y_Pausa;
}  // namespace rally

namespace content {

// What the wiring adds, for the scene builders that set designer values and for tests.
struct RaceSceneWiring {
    engine::SceneObject* gamelogic = nullptr;
    rally::ConfiguradorPartida* configurador = nullptr;
    rally::GameLogic* game_logic = nullptr;
    rally::GUICarrera* gui = nullptr;
    rally::Cronometro* cronometro = nullptr;
    rally::GestionarSalida* salida = nullptr;
    rally::MenuAjustes_Y_Pausa* menu = nullptr;
    rally::HUDEfectoPuntuacionesInGame* panel_drift = nullptr;
    // The cameras and the on-screen controls, built with the race objects.
    CamarasCarrera camaras;
    ControlesCarrera controles;
    engine::SceneObject* camara_exterior = nullptr;
    std::array<engine::SceneObject*, 3> semaforos{};
    engine::Button* boton_pausa = nullptr;
    engine::Button* boton_continuar = nullptr;
    engine::Button* boton_abandonar = nullptr;
    std::array<engine::Button*, 3> botones_control{};
    std::array<engine::Button*, 3> botones_sensibilidad{};
    std::array<engine::Button*, 3> botones_frenos{};
    // The finish volume of a stage; how many checkpoint chains and boundary volumes were found.
    engine::SceneObject* meta = nullptr;
    int cadenas = 0;
    int limitadores = 0;
};

// Completes a race scene whose builder has made its geometry and named objects: the terrain and
// road and "PuntoInstanciarPlayer" above the ground; on a stage a finish volume named "Meta"; on
// a circuit the grid "Punto_0" to "Punto_8" and the checkpoint chains
// "ContenedorPosicionadores_" + car tag, whose children are the checkpoint volumes in driving
// order; on either, boundary volumes as children of "Limitadores". Every volume needs a trigger
// collider. Adds the "GameLogic" object with the race scripts, the race cameras ("CamaraExterior"
// with the rig "ObjetoCamaraExterior", the cockpit camera), the on-screen controls, the start
// lights, the HUD, the pause menu and the drift panel, and puts the checkpoint, finish and
// boundary scripts on the volumes (of a chain only the first checkpoint stays active). Call it
// from the scene's builder, after the geometry; `added` (optional) receives what was added.
// True once the scene is wired.
bool WireRaceScene(engine::Scene& scene, RaceSceneKind kind, RaceSceneWiring* added = nullptr);

}  // namespace content
