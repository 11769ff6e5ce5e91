#pragma once

#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class SceneObject;
class TerrainData;
}  // namespace engine

namespace rally {

class ControlCocheIA;
class SistemaVoltearCoche;

// On the race scene's object named "GameLogic": every physics step it looks at where each car
// is, and a car whose body has gone below the terrain (through it, or off its edge) or outside
// the world is put back on the road at once: the player's car at its last safe pose, a computer
// car on the waypoint it was aiming at. Without a terrain in the scene it watches nothing.
class VigilanciaLimitesMundo : public engine::SceneScript {
  public:
    // The middle of a car's body above its origin (the ground under it at rest), m.
    static constexpr float kAlturaCentroCoche = 0.6f;

    // The middle of a car's body in the world.
    static engine::Vec3 CentroCoche(const engine::SceneObject& coche);
    // Whether a point lies below the terrain's ground or outside its sides; a terrain whose
    // corner sits at `esquina`.
    static bool FueraDelMundo(const engine::TerrainData& terreno, const engine::Vec3& esquina,
                              const engine::Vec3& punto);

    void OnBegin() override;
    void PhysicsTick() override;

    // How many times a car has been put back so far.
    int Recolocaciones() const { return recolocaciones_; }

  private:
    bool Fuera(const engine::SceneObject& coche) const;

    const engine::TerrainData* terreno_ = nullptr;
    engine::Vec3 esquina_{0.0f};
    engine::SceneObject* player_ = nullptr;
    SistemaVoltearCoche* voltear_ = nullptr;
    std::vector<ControlCocheIA*> coches_ia_;
    int recolocaciones_ = 0;
};

}  // namespace rally
