/*
 * Drives a computer car along a chain of waypoints, taking its decisions from ConduccionIA and
 * applying them to the wheels and the body. OnCreate and OnBegin find the route, the start script
 * and the player's car. Each Tick then picks the gear on a timer, measures the distance to the
 * player, follows the route and looks ahead if the start is given, and finally sets drag, steering
 * and thrust. PhysicsTick passes the thrust to the wheels and samples the speed that the next Tick
 * works from.
 */
#include "game/ai/ControlCocheIA.h"

#include <cstddef>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/ai/Waypoint.h"
#include "game/names/Nombres.h"
#include "game/race/GestionarSalida.h"
#include "game/vehicle/Colisionador.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/ReglajesCoche.h"

namespace rally {
namespace {

// With no player in the scene every rule that looks at him sees him out of reach.
constexpr float kDistanciaSinPlayer = std::numeric_limits<float>::max();
// Used only for the warning in ComprobarPlantilla; CalcularEmpuje checks the real size of the
// array.
constexpr std::size_t kMarchas = 7;
constexpr std::size_t kPuntosRaycastFrontales = 2;
// Added to the ray range before rays are cast: at 20 m/s the range is 22, so the rays start once
// the player is within 32.
constexpr float kMargenRayosPlayer = 10.0f;

void Girar(engine::WheelCollider* rueda, float angulo) {
    if (rueda != nullptr) {
        rueda->SetSteerAngle(angulo);
    }
}

void Empujar(engine::WheelCollider* rueda, float par) {
    if (rueda != nullptr) {
        rueda->SetMotorTorque(par);
    }
}

}  // namespace

// Prefers a tagged object that has the player's control script, since other objects may carry the
// same tag; failing that, it takes the first tagged one, or null when there is none.
engine::SceneObject* ControlCocheIA::BuscarCochePlayer(engine::Scene& scene) {
    const std::vector<engine::SceneObject*> etiquetados = scene.FindAllWithTag(nombres::kTagPlayer);
    for (engine::SceneObject* objeto : etiquetados) {
        if (objeto->GetComponent<ControlCochePlayer>() != nullptr) {
            return objeto;
        }
    }
    return etiquetados.empty() ? nullptr : etiquetados.front();
}

void ControlCocheIA::OnCreate() {
    objeto_waypoint = GetScene().Find(waypoint_string);
    active_waypoint =
        objeto_waypoint != nullptr ? objeto_waypoint->GetComponent<Waypoint>() : nullptr;
    if (engine::SceneObject* game_logic = GetScene().Find(nombres::kGameLogic)) {
        script_gestionar_salida = game_logic->GetComponent<GestionarSalida>();
    }
    if (engine::SceneObject* coche = BuscarCochePlayer(GetScene())) {
        script_coche_player = coche->GetComponent<ControlCochePlayer>();
    }
}

void ControlCocheIA::OnBegin() {
    player = BuscarCochePlayer(GetScene());
    rigidbody_car = GetComponent<engine::RigidBody>();
    script_colisionador = player != nullptr ? player->GetComponent<Colisionador>() : nullptr;
    layerMask =
        engine::PhysicsWorld::Layer(kLayerCoches) | engine::PhysicsWorld::Layer(kLayerCochesPartes);
    physics_world_ = &engine::PhysicsWorld::Of(GetScene());
    ComprobarPlantilla();
}

// Only warns. The methods that use these parts check for them again, so an incomplete car keeps
// ticking without the missing function.
void ControlCocheIA::ComprobarPlantilla() const {
    const std::string& nombre = Object().Tag();
    if (objeto_waypoint == nullptr) {
        engine::Log::Warning("Computer car " + nombre + ": no object named '" + waypoint_string +
                             "' to start its route from; it stays on the grid");
    } else if (active_waypoint == nullptr) {
        engine::Log::Warning("Computer car " + nombre + ": '" + waypoint_string +
                             "' carries no Waypoint; it stays on the grid");
    }
    if (array_marchas.size() < kMarchas) {
        engine::Log::Warning("Computer car " + nombre +
                             ": fewer than 7 gear divisors; the missing gears give no drive");
    }
    if (array_puntos_raycast_frontales.size() < kPuntosRaycastFrontales) {
        engine::Log::Warning("Computer car " + nombre +
                             ": fewer than 2 forward ray points; it does not look ahead");
    }
    if (rigidbody_car == nullptr) {
        engine::Log::Warning("Computer car " + nombre + ": no rigid body; it cannot drive");
    }
}

void ControlCocheIA::Tick() {
    const float dt = Time().DeltaTime();
    tiempo_ejecucion_bloque_codigo += dt;
    if (tiempo_ejecucion_bloque_codigo > kTiempoEntreMarchas) {
        tiempo_ejecucion_bloque_codigo = 0.0f;
        CambioDeMarchas();
    }
    // Set before navigation, the rays and the drag, which all read it in this same frame.
    distancia_al_player = player != nullptr ? glm::distance(player->Position(), Object().Position())
                                            : kDistanciaSinPlayer;
    if (SalidaPermitida()) {
        NavegacionIA();
        EvitarColision();
    }
    // These also run before the start is given; CalcularEmpuje then yields 0, so the car has no
    // drive on the grid.
    EstablecerDragIA();
    Dirigir();
    CalcularEmpuje();
}

void ControlCocheIA::PhysicsTick() {
    if (rigidbody_car != nullptr) {
        velocidad_rigidbody = glm::length(rigidbody_car->Velocity());
    }
    Empujar(rueda_delantera_izquierda, empuje);
    Empujar(rueda_delantera_derecha, empuje);
    Empujar(rueda_trasera_izquierda, empuje);
    Empujar(rueda_trasera_derecha, empuje);
}

// Without a start script this stays false, so the car neither navigates nor gets thrust.
bool ControlCocheIA::SalidaPermitida() const {
    return script_gestionar_salida != nullptr && script_gestionar_salida->GetSalidaPermitida();
}

// The collision script belongs to the player's car and names the car it hit by tag, so a computer
// car needs a tag of its own for the cut in thrust to reach it alone.
bool ControlCocheIA::ImpactoPropio() const {
    return script_colisionador != nullptr && script_colisionador->GetImpactando() &&
           script_colisionador->GetTagPlayerIAImpacto() == Object().Tag();
}

void ControlCocheIA::Dirigir() {
    input_giro = ConduccionIA::InputGiro(posicion_relativa_a_waypoint, maniobrar);
    angulo_giro_ruedas = input_giro * angulo_giro_maximo;
    Girar(rueda_delantera_izquierda, angulo_giro_ruedas);
    Girar(rueda_delantera_derecha, angulo_giro_ruedas);
}

// The gear's divisor turns engine torque into torque per wheel: 700 with a divisor of 3.5 gives
// 200 on each of the four. A missing, zero, negative or NaN divisor gives 0 instead of a bad
// division.
void ControlCocheIA::CalcularEmpuje() {
    const auto marcha = static_cast<std::size_t>(marcha_actual);
    if (!SalidaPermitida() || ImpactoPropio() || marcha >= array_marchas.size() ||
        !(array_marchas[marcha] > 0.0f)) {
        empuje = 0.0f;
        return;
    }
    empuje = static_cast<float>(engine_torque) / array_marchas[marcha];
}

// The gear limits are in km/h while the body's speed is in m/s: 20 m/s becomes 72 km/h.
void ControlCocheIA::CambioDeMarchas() {
    velocidad_rigidbody_km_h = velocidad_rigidbody * 3.6f;
    marcha_actual =
        ConduccionIA::Marcha(velocidad_rigidbody_km_h, ReglajesCoche::array_reglajes_rally);
}

// Lane 1 is the waypoint's own position; other lanes are offset in the waypoint's frame, so they
// turn with it. With no waypoint the last computed point is returned.
engine::Vec3 ControlCocheIA::GetCarrilWaypoint(int c) {
    if (active_waypoint == nullptr) {
        return posicion_auxiliar;
    }
    const engine::SceneObject& waypoint = active_waypoint->Object();
    posicion_auxiliar = c == 1 ? waypoint.Position()
                               : waypoint.TransformPoint(ConduccionIA::DesplazamientoCarril(c));
    return posicion_auxiliar;
}

void ControlCocheIA::NavegacionIA() {
    if (active_waypoint == nullptr) {
        return;
    }
    const engine::Vec3 objetivo = GetCarrilWaypoint(carril);
    const engine::Vec3 posicion = Object().Position();
    // The target is brought to the car's own height, so a climb or drop in the route does not
    // count as distance to steer over.
    vector_aux = engine::Vec3(objetivo.x, posicion.y, objetivo.z);
    posicion_relativa_a_waypoint = Object().InverseTransformPoint(vector_aux);

    // Up().y is the cosine of the tilt, so the 0.3 limit is passed at about 73 degrees from
    // upright.
    const bool volcado = Object().Up().y < ConduccionIA::kArribaMinimoEnPie;
    if (ConduccionIA::VigilarParada(tiempo_parado, velocidad_rigidbody, Time().DeltaTime(),
                                    distancia_al_player, volcado)) {
        RecolocarEnWaypoint();
    }

    // Measured after a possible move back to the waypoint, and to the lane point at its real
    // height, unlike the flattened steering target.
    const float distancia = glm::distance(Object().Position(), objetivo);
    // A negative z means the target lies behind the car. frenar then keeps its last value, as it
    // is only worked out for a target ahead.
    if (posicion_relativa_a_waypoint.z < 0.0f) {
        maniobrar = true;
    } else {
        maniobrar = false;
        frenar = ConduccionIA::Frenar(active_waypoint->waypoint_punto_frenada, distancia,
                                      velocidad_rigidbody);
    }
    // A route that ends keeps the car on its last waypoint rather than on nothing.
    if (distancia < distancia_minima_punto && active_waypoint->next != nullptr) {
        active_waypoint = active_waypoint->next;
    }
}

// Puts the car one unit above the waypoint's centre, whatever its lane, with the waypoint's
// rotation. With a rigid body the move goes through it rather than through the object.
bool ControlCocheIA::RecolocarEnWaypoint() {
    if (active_waypoint == nullptr) {
        return false;
    }
    const engine::SceneObject& waypoint = active_waypoint->Object();
    const engine::Vec3 destino = waypoint.Position() + engine::math::Up();
    if (rigidbody_car != nullptr) {
        rigidbody_car->Teleport(destino, waypoint.Rotation());
    } else {
        Object().SetPositionAndRotation(destino, waypoint.Rotation());
    }
    return true;
}

void ControlCocheIA::EvitarColision() {
    player_delante = false;
    distancia_detectar_colision = ConduccionIA::DistanciaDeteccionColision(velocidad_rigidbody);
    raycast_frontal = Object().Forward();
    // The rays only look for the player's car: while it is out of their reach (with room for
    // the ray points ahead of this car's centre and the player car's own length) they are saved.
    if (array_puntos_raycast_frontales.size() < kPuntosRaycastFrontales ||
        distancia_al_player > distancia_detectar_colision + kMargenRayosPlayer) {
        return;
    }
    // The second ray is cast only if the first hits nothing, so hit holds the result of the one
    // that struck. If the first strikes another computer car, the player is not reported even if
    // the second would have found him.
    if (!LanzarRayo(array_puntos_raycast_frontales[0]) &&
        !LanzarRayo(array_puntos_raycast_frontales[1])) {
        return;
    }
    player_delante = hit.object != nullptr && hit.object->CompareTag(nombres::kTagPlayer);
}

bool ControlCocheIA::LanzarRayo(const engine::SceneObject* origen) {
    return origen != nullptr && physics_world_ != nullptr &&
           physics_world_->Raycast(origen->Position(), raycast_frontal, distancia_detectar_colision,
                                   hit, layerMask);
}

float ControlCocheIA::DragAproximacionCoches() {
    posicion_relativa_a_player =
        player != nullptr ? Object().InverseTransformPoint(player->Position()) : engine::Vec3(0.0f);
    const float velocidad_player =
        script_coche_player != nullptr ? script_coche_player->velocidad_rigidbody : 0.0f;
    return ConduccionIA::DragAproximacion(distancia_al_player, player_delante,
                                          velocidad_rigidbody - velocidad_player,
                                          posicion_relativa_a_player);
}

void ControlCocheIA::EstablecerDragIA() {
    const float base =
        ConduccionIA::DragBase(velocidad_rigidbody, divisor_drag, ModificadorDivisorDrag());
    // While braking, the approach demand is dropped, so the drag follows from the base value and
    // the braking flag alone.
    const float demanda = frenar ? 0.0f : DragAproximacionCoches();
    const float drag = ConduccionIA::DragFinal(base, frenar, demanda);
    if (rigidbody_car != nullptr) {
        rigidbody_car->SetDrag(drag);
    }
}

}  // namespace rally
