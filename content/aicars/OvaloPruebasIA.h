#pragma once

#include <vector>

namespace engine {
class Scene;
class SceneLoader;
}  // namespace engine

namespace rally {
class ControlCocheIA;
}

namespace content {

// A flat asphalt oval with a closed route of waypoints and a grid of computer cars, released at
// once: where the computer drivers are tuned, tested and measured without a circuit's dressing.
inline constexpr const char* kEscenaOvaloPruebasIA = "OVALO_PRUEBAS_IA";
inline constexpr int kWaypointsOvalo = 24;
// The grid holds at most nine cars, like a rally-cross race.
inline constexpr int kMaximoCochesOvalo = 9;

struct OvaloPruebasIA {
    // Cars 0 to n-1 in grid order, with lanes 0, 1, 2, 0, ... and drag divisors from
    // `divisor_drag` falling by 10 a car, as race setup gives them.
    static std::vector<rally::ControlCocheIA*> Construir(engine::Scene& scene, int coches,
                                                         int divisor_drag);
    // Registers the oval with the full grid of nine cars.
    static void Registrar(engine::SceneLoader& loader);
};

}  // namespace content
