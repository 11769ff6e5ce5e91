#pragma once

#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

struct DisenoCoche;

// The drawn parts of a player car, all low-poly solids in the car's frame (origin on the ground
// under the middle of the car, z forward): the body in the livery of car `indice_coche`, a wheel
// model on a wheel's spinning part, and the effects.
// A body of catalogue car `indice_coche` carries the player's name on its windows; one of
// another design the name `piloto`. Each body has a far model beyond 45 m; its pieces are
// shared by every car with the same look.
void ConstruirCarroceria(engine::Scene& scene, engine::SceneObject& coche, int indice_coche);
void ConstruirCarroceria(engine::Scene& scene, engine::SceneObject& coche,
                         const DisenoCoche& diseno, const std::string& piloto);
// A tyre with the design's rims, spinning about x.
void ConstruirModeloRueda(engine::SceneObject& giro, float radio, int indice_coche);
void ConstruirModeloRueda(engine::SceneObject& giro, float radio, const DisenoCoche& diseno);
void ConstruirSombra(engine::SceneObject& sombra);
void ConstruirFuegoEscape(engine::SceneObject& fuego);
// Tyre smoke from the rear wheels; what they throw up on loose ground (dust, snow, or mud and
// water on a wet day); the marks they leave, laid while `derrape` (the skid trails) or `estela`
// (the dust trail) is shown and fading 20 s later; sparks where the body strikes.
void ConstruirHumoDerrape(engine::Scene& scene, engine::SceneObject& humo, float via);
void ConstruirEstelaTierra(engine::Scene& scene, engine::SceneObject& estela, float via);
void ConstruirHuellas(engine::Scene& scene, engine::SceneObject& huellas, float via,
                      engine::SceneObject& derrape, engine::SceneObject& estela);
void ConstruirChispas(engine::Scene& scene, engine::SceneObject& coche);

}  // namespace content
