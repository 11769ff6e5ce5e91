#pragma once

#include <span>

#include "engine/math/Math.h"

namespace rally {

// The rules by which a computer car drives, as plain functions of what the driver knows: the
// gear for a speed, how far it looks ahead, where its lane lies, when it brakes, how its drag
// keeps the field together and when a stuck car is put back on the route. The driver
// (ControlCocheIA) feeds them from its car, the player's car and the route.
class ConduccionIA {
  public:
    // Lane offset across the waypoint, in the waypoint's own frame.
    static constexpr float kAnchoCarril = 3.5f;
    // Forward ray range: speed + 2, held between these.
    static constexpr float kDistanciaDeteccionMinima = 5.0f;
    static constexpr float kDistanciaDeteccionMaxima = 80.0f;
    // The catch-up term works only above this speed and beyond this distance to the player.
    static constexpr float kVelocidadMinimaModificador = 30.0f;
    static constexpr float kDistanciaMinimaModificador = 30.0f;
    static constexpr float kModificadorMaximo = 50.0f;
    // Below this speed a car counts as stopped; above the second one it counts as moving again.
    static constexpr float kVelocidadParado = 0.3f;
    static constexpr float kVelocidadEnMarcha = 5.0f;
    static constexpr float kTiempoParadoMaximo = 4.0f;
    // A stuck car is moved only this far from the player, where nobody sees it jump.
    static constexpr float kDistanciaRecolocacion = 400.0f;
    // The catalogue's lowest body drag.
    static constexpr float kMinimoDragCoches = 0.15f;

    // Gear 0 below the first end speed, gear k from end k-1 up to end k, the last gear from the
    // last end on. Speeds in km/h.
    static int Marcha(float velocidad_km_h, std::span<const float> fin_marchas);

    // Range of the forward rays at a speed in m/s.
    static float DistanciaDeteccionColision(float velocidad);

    // The lane point in the waypoint's own frame: lane 0 to its left, 1 on it, any other to its
    // right.
    static engine::Vec3 DesplazamientoCarril(int carril);

    // Steering input, -1 to 1, towards a target given in the car's own frame; full lock towards
    // the target's side while manoeuvring (right for one dead behind); 0 for a target on the car
    // itself.
    static float InputGiro(const engine::Vec3& objetivo_local, bool maniobrar);

    // Whether to brake for a braking-point target `distancia` away at `velocidad`.
    static bool Frenar(bool punto_frenada, float distancia, float velocidad);

    // The catch-up term added to the drag divisor from the player's forward offset in this car's
    // frame (positive: the player is ahead).
    static float ModificadorDivisorDrag(float velocidad, float z_player);

    // Drag demanded for closing on the player. `diferencia_velocidad` is this car's speed minus
    // the player's; `relativa_player` the player's position in this car's frame. 0: no demand.
    static float DragAproximacion(float distancia_al_player, bool player_delante,
                                  float diferencia_velocidad, const engine::Vec3& relativa_player);

    // The speed-dependent drag, with the catch-up term on the divisor.
    static float DragBase(float velocidad, float divisor_drag, float modificador);
    // The body's drag from the base drag, the braking flag and the approach demand.
    static float DragFinal(float drag_base, bool frenar, float demanda_aproximacion);

    // One frame of the stuck watch: updates the stopped time and tells whether the car must be
    // put back on its waypoint now (the time is then reset). A car lying on its roof or side
    // (`volcado`) is put back wherever the player is: on a short circuit the player is never
    // 400 away, and such a car could never drive on. So is a car that has stood still for
    // kTiempoParadoSinSalida, wedged against another or caught off the road: left there it
    // would never finish its race.
    static bool VigilarParada(float& tiempo_parado, float velocidad, float dt,
                              float distancia_al_player, bool volcado = false);
    static constexpr float kTiempoParadoSinSalida = 8.0f;
    // A car whose up axis has this little of world up left lies on its roof or side.
    static constexpr float kArribaMinimoEnPie = 0.3f;
};

}  // namespace rally
