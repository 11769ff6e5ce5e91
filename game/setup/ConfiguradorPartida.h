#pragma once

#include <array>
#include <string>

#include "engine/core/SceneScript.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class ObjectTemplate;
class SceneObject;
}  // namespace engine

namespace rally {

class ControlCocheIA;
class ControlCochePlayer;

// Race setup, on the race scene's object named "GameLogic": when the scene is created it puts the
// player's car at "PuntoInstanciarPlayer" with the torque and drag divisor of the chosen car and
// its upgrades, and then either draws the computer drivers' stage times (championship) or places
// nine computer cars on the grid "Punto_0" to "Punto_8" (rally-cross). All of it happens in
// OnCreate, so the cars exist before any other race script looks for them.
class ConfiguradorPartida : public engine::SceneScript {
  public:
    static constexpr int kPuestosParrilla = 9;
    static constexpr const char* kPrefijoPlantillaPlayer = "Coches_Player/Coche_Rally_";
    static constexpr const char* kPrefijoPlantillaIA = "Coches_IA/Coche_IA_";
    // The ray that finds the ground under a start point, and how high above it a car starts.
    static constexpr float kLongitudRayoSuelo = 1000.0f;
    static constexpr float kAlturaSobreSuelo = 0.5f;
    // Each grid position further back gets this much less drag divisor: more drag, less speed.
    static constexpr int kPasoDivisorDragParrilla = 10;

    // The computer car model of each grid position, per category, and the lane of each position.
    static constexpr std::array<int, kPuestosParrilla> indices_coches_categoria_A1 = {4, 5, 6, 3, 1,
                                                                                      5, 5, 6, 3};
    static constexpr std::array<int, kPuestosParrilla> indices_coches_categoria_A2 = {0, 1, 4, 5, 4,
                                                                                      5, 0, 1, 3};
    static constexpr std::array<int, kPuestosParrilla> indices_coches_categoria_A3 = {0, 1, 2, 3, 0,
                                                                                      1, 2, 3, 0};
    static constexpr std::array<int, kPuestosParrilla> carriles_parrilla = {1, 0, 2, 1, 2,
                                                                            2, 1, 0, 2};

    engine::RaycastHit hit;
    engine::SceneObject* punto_instanciar_player = nullptr;
    const engine::ObjectTemplate* prefab_coche_player = nullptr;
    engine::SceneObject* player = nullptr;
    ControlCochePlayer* script_control_coche_player = nullptr;
    std::array<engine::SceneObject*, kPuestosParrilla> array_puntos_instanciar_coches_ia{};
    std::array<engine::SceneObject*, kPuestosParrilla> array_coches_ia{};
    std::array<ControlCocheIA*, kPuestosParrilla> array_script_coches_ia{};

    void OnCreate() override;

    void EstablecerCoche();
    void EstablecerParametrosPlayer();
    void ColaFirmeEnElGrupo();
    void AjustarAlturaPuntosIntanciar();
    // The computer car model for grid position `indice` (0 to 8) in the selected category; 0
    // outside the grid.
    static int GetIndiceCocheCategoria(int indice);
    void EstablecerParametrosIACarrera();

    // The player's drag divisor: the category's base plus the chosen car's upgrades.
    static int DivisorDragPlayer();

  private:
    // Moves the point to the ground under it plus the start height; a ray that meets nothing
    // leaves it where it is.
    void DejarCaerSobreSuelo(engine::SceneObject& punto);
    void CrearPlayer();
    void CrearCochesIA();
};

}  // namespace rally
