/*
 * Sets up a race while its scene is being created: start points are lowered to the ground, the
 * player's car is placed and tuned, and in rally-cross the computer cars follow on their grid.
 * Other modes set the stage's first-place time instead. The steps hand their results on through
 * member pointers, so their order matters, and each step checks for null so that a missing
 * template or point costs one car and not the whole setup.
 */
#include "game/setup/ConfiguradorPartida.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ai/ControlCocheIA.h"
#include "game/names/Nombres.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesCoches.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/ParametrosCoche.h"

namespace rally {
namespace {
// A missing car template is a packaging fault that the asset loader reports: the race runs
// without that car.
const engine::ObjectTemplate* CargarPlantilla(const std::string& ruta) {
    return engine::Runtime::Current().GetAssets().Load<engine::ObjectTemplate>(ruta);
}
}  // namespace

void ConfiguradorPartida::OnCreate() {
    EstablecerCoche();
    punto_instanciar_player = GetScene().Find(nombres::kPuntoPlayer);
    if (punto_instanciar_player != nullptr) {
        // Must precede CrearPlayer, which takes the car's position from this point when it
        // instantiates it.
        DejarCaerSobreSuelo(*punto_instanciar_player);
    } else {
        engine::Log::Warning(std::string("race setup: the scene has no '") + nombres::kPuntoPlayer +
                             "'");
    }
    CrearPlayer();
    EstablecerParametrosPlayer();
    if (VariablesGlobales::modo_juego == ModoJuego::rally_cross) {
        // The order of these four is fixed: the tail grip needs the player's car, the cars need
        // the grid points that are found and lowered first, and the tuning needs the scripts
        // collected while creating the cars.
        ColaFirmeEnElGrupo();
        AjustarAlturaPuntosIntanciar();
        CrearCochesIA();
        EstablecerParametrosIACarrera();
    } else {
        VariablesGlobales::EstablecerTiempoPrimerPuestoEtapaActual();
    }
}

void ConfiguradorPartida::EstablecerCoche() {
    prefab_coche_player = CargarPlantilla(kPrefijoPlantillaPlayer +
                                          std::to_string(VariablesGlobales::coche_seleccionado));
}

void ConfiguradorPartida::CrearPlayer() {
    // Leaving here keeps the player and its script null, which the later steps take as nothing to
    // tune.
    if (prefab_coche_player == nullptr || punto_instanciar_player == nullptr) {
        return;
    }
    player = &GetScene().Instantiate(*prefab_coche_player, punto_instanciar_player->Position(),
                                     punto_instanciar_player->Rotation());
    script_control_coche_player = player->GetComponent<ControlCochePlayer>();
}

// Adds the car's upgrades to the category's value: 50 with upgrades summing to 4 gives 54. A
// selected index outside the car table counts as no upgrades, which avoids reading past the array.
int ConfiguradorPartida::DivisorDragPlayer() {
    const int coche = VariablesGlobales::coche_seleccionado;
    const bool coche_valido = coche >= 0 && coche < VariablesGlobalesCoches::kNumeroCoches;
    const int mejoras =
        coche_valido ? VariablesGlobalesCoches::array_coches[coche].GetSumaMejoras() : 0;
    return VariablesGlobalesCoches::GetDivisorDragSegunCategoria() + mejoras;
}

void ConfiguradorPartida::EstablecerParametrosPlayer() {
    if (script_control_coche_player == nullptr) {
        return;
    }
    script_control_coche_player->engine_torque = VariablesGlobalesCoches::engine_torque_base;
    script_control_coche_player->divisor_drag = DivisorDragPlayer();
}

// In the pack of a rally-cross race the tail keeps its grip when the driver lifts: a car swinging
// out at every lift would hit the cars beside it. Alone on a stage the lift rotates the car.
void ConfiguradorPartida::ColaFirmeEnElGrupo() {
    // The player is null when its template or start point was missing, so it is tested before
    // asking for the component.
    auto* parametros = player != nullptr ? player->GetComponent<ParametrosCoche>() : nullptr;
    if (parametros != nullptr) {
        parametros->agarre_trasero_sin_gas_superficies_sueltas = 1.0f;
    }
}

void ConfiguradorPartida::AjustarAlturaPuntosIntanciar() {
    for (int puesto = 0; puesto < kPuestosParrilla; ++puesto) {
        const std::string nombre = nombres::kPrefijoPuntoParrilla + std::to_string(puesto);
        engine::SceneObject* punto = GetScene().Find(nombre);
        // Stored even when null, so that CrearCochesIA skips exactly this grid place.
        array_puntos_instanciar_coches_ia[puesto] = punto;
        if (punto != nullptr) {
            DejarCaerSobreSuelo(*punto);
        } else {
            engine::Log::Warning("race setup: the scene has no grid position '" + nombre + "'");
        }
    }
}

// Casts a ray straight down from the point and changes only its height. A point at 5 above ground
// at 2 ends at 2 plus kAlturaSobreSuelo; with no ground within kLongitudRayoSuelo it stays where
// it was. The ray starts at the point itself, so the point has to be placed above the ground.
void ConfiguradorPartida::DejarCaerSobreSuelo(engine::SceneObject& punto) {
    const engine::Vec3 origen = punto.Position();
    if (engine::PhysicsWorld::Of(GetScene())
            .Raycast(origen, engine::Vec3(0.0f, -1.0f, 0.0f), kLongitudRayoSuelo, hit)) {
        punto.SetPosition({origen.x, hit.point.y + kAlturaSobreSuelo, origen.z});
    }
}

// An index outside the grid gives car 0 and does not touch the tables. The default case serves A3
// and any other category value.
int ConfiguradorPartida::GetIndiceCocheCategoria(int indice) {
    if (indice < 0 || indice >= kPuestosParrilla) {
        return 0;
    }
    switch (VariablesGlobales::categoria_seleccionada) {
        case Categoria::A1:
            return indices_coches_categoria_A1[indice];
        case Categoria::A2:
            return indices_coches_categoria_A2[indice];
        default:
            return indices_coches_categoria_A3[indice];
    }
}

void ConfiguradorPartida::CrearCochesIA() {
    for (int puesto = 0; puesto < kPuestosParrilla; ++puesto) {
        engine::SceneObject* punto = array_puntos_instanciar_coches_ia[puesto];
        const engine::ObjectTemplate* plantilla =
            CargarPlantilla(kPrefijoPlantillaIA + std::to_string(GetIndiceCocheCategoria(puesto)));
        // Skips only this place: its entries in the car and script arrays are not assigned, and
        // the remaining cars are still created.
        if (punto == nullptr || plantilla == nullptr) {
            continue;
        }
        engine::SceneObject& coche =
            GetScene().Instantiate(*plantilla, punto->Position(), punto->Rotation());
        coche.SetName(nombres::kCocheIA);
        // Tags count from 1 while grid places count from 0, so place 0 gets TagCoche(1).
        coche.SetTag(nombres::TagCoche(puesto + 1));
        array_coches_ia[puesto] = &coche;
        array_script_coches_ia[puesto] = coche.GetComponent<ControlCocheIA>();
        if (array_script_coches_ia[puesto] != nullptr) {
            array_script_coches_ia[puesto]->carril = carriles_parrilla[puesto];
        }
    }
}

// Rivals start from the player's own divisor, upgrades included, so they move with the car the
// player brings. Each grid index then takes off one more step: from 60, with a step of 2, places
// 0, 1 and 2 would get 60, 58 and 56. The torque is the same base value the player receives.
void ConfiguradorPartida::EstablecerParametrosIACarrera() {
    const int divisor = DivisorDragPlayer();
    for (int puesto = 0; puesto < kPuestosParrilla; ++puesto) {
        if (ControlCocheIA* ia = array_script_coches_ia[puesto]) {
            ia->engine_torque = VariablesGlobalesCoches::engine_torque_base;
            ia->SetDivisorDrag(divisor - kPasoDivisorDragParrilla * puesto);
        }
    }
}

}  // namespace rally
