#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "game/ai/ConduccionIA.h"

namespace engine {
class PhysicsWorld;
class RigidBody;
class Scene;
class SceneObject;
class WheelCollider;
}  // namespace engine

namespace rally {

class Colisionador;
class ControlCochePlayer;
class GestionarSalida;
class Waypoint;

// The driver of a computer car, on the car's root object. It follows the route of waypoints in
// its lane, steers in proportion to the target's sideways offset, drives all four wheels with a
// torque per gear, and keeps its speed with the body's drag: a speed-dependent base, a catch-up
// term that depends on where the player is, a fixed drag before braking points and a stronger
// one when it is about to run into the player. Race setup writes `engine_torque`, `carril` and
// the drag divisor before the first frame.
class ControlCocheIA : public engine::SceneScript {
  public:
    static constexpr float input_giro_maniobra = 1.0f;
    static constexpr float drag_frenada = 1.0f;
    static constexpr float angulo_giro_maximo = 22.0f;
    static constexpr float velocidad_minima_frenada = 45.0f;
    static constexpr float distancia_frenada = 50.0f;
    static constexpr float distancia_minima_punto = 30.0f;
    // Layers of the cars' parts, the only ones the forward rays see.
    static constexpr int kLayerCoches = 8;
    static constexpr int kLayerCochesPartes = 9;
    static constexpr float kTiempoEntreMarchas = 0.5f;

    // Set on the template.
    engine::WheelCollider* rueda_delantera_izquierda = nullptr;
    engine::WheelCollider* rueda_delantera_derecha = nullptr;
    engine::WheelCollider* rueda_trasera_izquierda = nullptr;
    engine::WheelCollider* rueda_trasera_derecha = nullptr;
    // Torque divisor of gears 0 to 6.
    std::vector<float> array_marchas;
    int marcha_actual = 0;
    engine::RigidBody* rigidbody_car = nullptr;
    // Base divisor of the speed-dependent drag: the larger, the higher the top speed.
    float divisor_drag = 0.0f;
    int engine_torque = 0;
    float empuje = 0.0f;
    bool frenar = false;
    float velocidad_rigidbody = 0.0f;
    float velocidad_rigidbody_km_h = 0.0f;
    std::uint32_t layerMask = 0;
    bool player_delante = false;
    float distancia_al_player = 0.0f;
    // The player's position in this car's frame (x right, y up, z forward).
    engine::Vec3 posicion_relativa_a_player{0.0f};
    // The lane target lies behind the car.
    bool maniobrar = false;
    float tiempo_parado = 0.0f;
    float input_giro = 0.0f;
    float angulo_giro_ruedas = 0.0f;
    // Lane: 0 left, 1 centre, 2 right.
    int carril = 1;
    engine::RaycastHit hit{};
    float distancia_detectar_colision = 0.0f;
    // Origins of the two forward rays; the side points are carried by the template only.
    std::vector<engine::SceneObject*> array_puntos_raycast_frontales;
    std::vector<engine::SceneObject*> array_puntos_raycast_laterales;
    engine::Vec3 raycast_frontal{0.0f};
    engine::SceneObject* objeto_waypoint = nullptr;
    Waypoint* active_waypoint = nullptr;
    // Object name of the route's first waypoint.
    std::string waypoint_string;
    // The lane target at the car's own height, in the car's frame.
    engine::Vec3 posicion_relativa_a_waypoint{0.0f};
    engine::Vec3 vector_aux{0.0f};
    // The lane point last computed.
    engine::Vec3 posicion_auxiliar{0.0f};
    engine::SceneObject* player = nullptr;
    float tiempo_ejecucion_bloque_codigo = 0.0f;
    GestionarSalida* script_gestionar_salida = nullptr;
    Colisionador* script_colisionador = nullptr;
    ControlCochePlayer* script_coche_player = nullptr;

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;
    void PhysicsTick() override;

    void SetEngineTorque(int eng) { engine_torque = eng; }
    void SetCarril(int c) { carril = c; }
    void SetDivisorDrag(int d) { divisor_drag = static_cast<float>(d); }
    float GetDistanciaAlPlayer() const { return distancia_al_player; }
    float GetVelocidadRigidbody() const { return velocidad_rigidbody; }
    // The catch-up term of the drag divisor.
    float ModificadorDivisorDrag() const {
        return ConduccionIA::ModificadorDivisorDrag(velocidad_rigidbody,
                                                    posicion_relativa_a_player.z);
    }

    // The player's car: the object tagged "Player" that carries the player's controller (its
    // collider's object carries the tag too), or the first one tagged so.
    static engine::SceneObject* BuscarCochePlayer(engine::Scene& scene);

    void CambioDeMarchas();
    void NavegacionIA();
    void EvitarColision();
    void EstablecerDragIA();
    float DragAproximacionCoches();
    engine::Vec3 GetCarrilWaypoint(int c);
    // Puts the car on the waypoint it aims at, facing along the route, a metre up; false when it
    // has no waypoint to go to.
    bool RecolocarEnWaypoint();

  private:
    bool SalidaPermitida() const;
    // The player's monitor holds this car's tag: it has just hit the player.
    bool ImpactoPropio() const;
    void Dirigir();
    void CalcularEmpuje();
    bool LanzarRayo(const engine::SceneObject* origen);
    // Logs what the template and the scene lack, once, at the start.
    void ComprobarPlantilla() const;

    engine::PhysicsWorld* physics_world_ = nullptr;
};

}  // namespace rally
