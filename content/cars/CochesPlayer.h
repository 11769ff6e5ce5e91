#pragma once

#include <array>
#include <string>

namespace engine {
class AssetLoader;
class ObjectTemplate;
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

inline constexpr const char* kRutaCochesPlayer = "Coches_Player/Coche_Rally_";
inline constexpr const char* kRutaEfectosCoche = "Coches_Player/EfectosCoche";

// What the template gives each player car beyond the catalogue's weight: the drive's gear
// ratios, the tyres and the balance, worked out from the car's category, power and weight.
struct AfinadoCoche {
    // Gears 0 to 5. The drive per wheel is the torque over the ratio, and the engine speed is
    // the ratio times the road speed, so one set of ratios gives both the pull and the note.
    std::array<float, 6> relaciones;
    // The rolling radius the physics wheel drives through; the drawn tyre keeps its own size.
    float radio_rueda;
    float radio_visual;
    int angulo_giro;
    int velocidad_comienzo_reduccion_giro;
    float rigidez_lateral;
    float sideways_slip_minimo_derrape;
    // The rear tyres' share of the sideways grip on asphalt and on loose ground, and the front
    // tyres' on loose ground; what is left of the rear share on loose ground while coasting.
    float agarre_trasero_asfalto;
    float agarre_trasero_sueltas;
    float agarre_delantero_sueltas;
    float agarre_trasero_sin_gas_sueltas;
    // How much of the body's drag acts through the tyres on asphalt and on dirt (m/s² at most):
    // lifting off then slows the car through its wheels and shifts weight forwards.
    float traslado_peso_asfalto;
    float traslado_peso_sueltas;
    // Height of the centre of mass and how far it lies ahead of the middle of the wheelbase.
    float altura_centro_de_masa;
    float adelanto_centro_de_masa;
};
AfinadoCoche AfinadoSegunCatalogo(int indice_coche);

std::string RutaCochePlayer(int indice_coche);

// Builds player car `indice_coche` (0 to 17) in `scene`: the body with its collider and
// scripts, the four physics wheels and wheel models, the camera and cockpit points, the five
// sound objects, the shadow and the exhaust flame. An index outside the catalogue builds car 0
// with a log line.
engine::SceneObject& ConstruirCochePlayer(engine::Scene& scene, int indice_coche);

// The effects set each player car places on itself: "ParticulasDerrapeAsfalto",
// "EstelaRuedasTierra" and "TrailsAsfalto".
const engine::ObjectTemplate& PlantillaEfectosCoche();

// Registers "Coches_Player/Coche_Rally_0" to "_17", the effects set and the car sounds.
void RegistrarCochesPlayer(engine::AssetLoader& assets);

}  // namespace content
