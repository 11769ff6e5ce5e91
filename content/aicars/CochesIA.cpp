#include "content/aicars/CochesIA.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/cars/CapasCoches.h"
#include "content/cars/DisenoCoche.h"
#include "content/cars/ModeloCoche.h"
#include "content/track/RaceSceneKind.h"
#include "content/track/RoadSpline.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/BlobShadow.h"
#include "game/ai/ControlCocheIA.h"
#include "game/ai/EfectosCocheIA.h"
#include "game/ai/ParametrosCocheIA.h"
#include "game/names/Nombres.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesCoches.h"
#include "game/vehicle/CurvaDeFriccion.h"
#include "game/vehicle/ReglajesCoche.h"
#include "game/vehicle/Rueda.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

// Torque divisor of gears 0 to 6 before the category's factors: gear 0 for about 5.7 m/s² off
// the line, the gears above falling off geometrically.
constexpr std::array<float, 7> kMarchas = {3.57f, 3.34f, 3.13f, 2.93f, 2.75f, 2.58f, 2.42f};

// What sets one computer car apart from the others: its look, its weight, a factor on the gear
// divisors and its sideways grip.
struct ModeloCocheIA {
    Color carroceria;
    Color franja;
    float masa;
    float factor_marchas;
    float agarre_lateral;
};

constexpr std::array<ModeloCocheIA, kNumeroCochesIA> kModelos = {{
    {{0.80f, 0.10f, 0.10f}, {1.00f, 1.00f, 1.00f}, 1150.0f, 1.00f, 1.00f},
    {{0.10f, 0.25f, 0.75f}, {1.00f, 0.85f, 0.10f}, 1200.0f, 1.00f, 0.98f},
    {{0.95f, 0.95f, 0.95f}, {0.10f, 0.50f, 0.20f}, 1250.0f, 0.97f, 0.96f},
    {{0.95f, 0.55f, 0.05f}, {0.10f, 0.10f, 0.10f}, 1180.0f, 1.03f, 1.02f},
    {{0.10f, 0.10f, 0.12f}, {0.90f, 0.10f, 0.10f}, 1220.0f, 1.00f, 1.00f},
    {{0.15f, 0.60f, 0.25f}, {0.95f, 0.95f, 0.95f}, 1270.0f, 0.97f, 0.97f},
    {{0.95f, 0.85f, 0.10f}, {0.10f, 0.25f, 0.75f}, 1160.0f, 1.02f, 1.01f},
}};

// The car's frame: origin on the ground under the middle of the car at rest, x right, y up,
// z forward.
constexpr float kViaMedia = 0.78f;
constexpr float kBatallaMedia = 1.25f;
constexpr float kAlturaRueda = 0.45f;  // wheel top (full compression) above the origin
constexpr float kRadioRueda = 0.33f;
constexpr float kSuspension = 0.2f;
constexpr float kCentroDeMasa = 0.25f;
// The rear tyres hold more sideways than the front ones, so that at the limit (a bend taken too
// fast, a knock from another car) the car runs wide by the nose instead of swinging its tail
// round: a computer driver steers at its target and never catches a slide.
constexpr float kAgarreTrasero = 1.2f;
// Sideways grip left to a tyre that slides, as a share of its peak: a computer car knocked wide
// or into a slide still holds most of its grip and comes back to its line.
constexpr float kAgarreDeslizando = 0.95f;
constexpr float kFrenteCarroceria = 2.0f;
constexpr float kAlturaRayos = 0.6f;
// The computer cars race with the numbers from here up.
constexpr int kPrimerDorsalIA = 21;

// What the category changes in every computer car. A computer driver slows down for nothing
// below its braking speed (45 m/s), and no circuit's bend can be taken that fast, so its car
// must hold every bend at the speed its gears carry it to: above the first gear (80 km/h) the
// drive falls away until it balances the body's lowest drag at the circuit's cruising speed,
// the speed at which its tightest bend can be held; the faster categories grip more and cruise
// faster.
struct CategoriaIA {
    // Factor on the divisor of gear 1 on a circuit with a hairpin, where the car cruises at
    // `crucero_minimo` (m/s).
    float factor_segunda;
    float crucero_minimo;
    float aceleracion_lateral;  // m/s² held through the circuit's tightest bend
    float agarre_lateral;       // sideways stiffness of the tyres
};

CategoriaIA DatosCategoria(rally::Categoria categoria) {
    switch (categoria) {
        case rally::Categoria::A1:
            return {1.6f, 30.3f, 22.0f, 2.72f};
        case rally::Categoria::A2:
            return {1.75f, 27.7f, 18.0f, 2.32f};
        default:
            return {2.0f, 24.2f, 13.0f, 2.08f};
    }
}

// The bend that sets the cruising speed: the road's sharpest turn over this length, so that a
// short kink counts for less than a long bend.
constexpr float kTramoCurva = 30.0f;
constexpr float kPasoCurva = 5.0f;
constexpr float kCruceroMaximo = 40.0f;

// Radius of the sharpest stretch of the circuit's road, or 0 where there is no circuit.
float RadioCurvaMasCerrada(const engine::Scene& scene) {
    const SceneObject* pista = scene.Find(track_names::kTrack);
    const TrackInfo* info = pista != nullptr ? pista->GetComponent<TrackInfo>() : nullptr;
    if (info == nullptr || info->Kind() != RaceSceneKind::Circuit) {
        return 0.0f;
    }
    const RoadSpline& road = info->Road();
    float giro_maximo = 0.0f;
    for (float d = 0.0f; d < road.Length(); d += kPasoCurva) {
        const float coseno = glm::dot(road.At(d).forward, road.At(d + kTramoCurva).forward);
        giro_maximo = std::max(giro_maximo, std::acos(std::clamp(coseno, -1.0f, 1.0f)));
    }
    return giro_maximo > 0.0f ? kTramoCurva / giro_maximo : 0.0f;
}

float VelocidadCrucero(const engine::Scene& scene, const CategoriaIA& categoria) {
    const float radio = RadioCurvaMasCerrada(scene);
    return std::clamp(std::sqrt(categoria.aceleracion_lateral * radio), categoria.crucero_minimo,
                      std::max(categoria.crucero_minimo, kCruceroMaximo));
}

// Gear 0 pulls as it is; the others pull in proportion to the cruising speed (the body's lowest
// drag slows it by drag × speed per second), and the gears that start above that speed half as
// hard, so that a car does not run on far past it down a slope.
float DivisorMarcha(size_t marcha, float factor_modelo, const CategoriaIA& categoria,
                    float crucero) {
    const float divisor = kMarchas[marcha] * factor_modelo;
    if (marcha == 0) {
        return divisor;
    }
    const float inicio_marcha = rally::ReglajesCoche::array_reglajes_rally[marcha - 1] / 3.6f;
    const float reserva = inicio_marcha > crucero ? 2.0f : 1.0f;
    return divisor * categoria.factor_segunda * reserva * categoria.crucero_minimo / crucero;
}

SceneObject& Hijo(engine::Scene& scene, const char* nombre, SceneObject& padre,
                  const Vec3& posicion) {
    SceneObject& objeto = scene.CreateObject(nombre, &padre);
    objeto.SetLocalPosition(posicion);
    return objeto;
}

std::vector<Vec3> CascoCarroceria() {
    // A low wedge for the body and a narrower cabin on top.
    return {{-0.88f, 0.22f, -2.0f}, {0.88f, 0.22f, -2.0f}, {-0.88f, 0.22f, 2.0f},
            {0.88f, 0.22f, 2.0f},   {-0.88f, 0.8f, -2.0f}, {0.88f, 0.8f, -2.0f},
            {-0.85f, 0.7f, 2.0f},   {0.85f, 0.7f, 2.0f},   {-0.7f, 1.32f, -1.2f},
            {0.7f, 1.32f, -1.2f},   {-0.7f, 1.32f, 0.4f},  {0.7f, 1.32f, 0.4f}};
}

// A computer car has the body of one of the catalogue's cars of the category being raced (not
// the player's own), in this template's colours and number, with its driver's name.
DisenoCoche DisenoIA(int numero, const ModeloCocheIA& modelo) {
    std::vector<int> formas;
    for (int i = 0; i < rally::VariablesGlobalesCoches::kNumeroCoches; ++i) {
        const auto& coche = rally::VariablesGlobalesCoches::array_coches[static_cast<size_t>(i)];
        if (coche.GetCategoria() == rally::VariablesGlobales::categoria_seleccionada &&
            i != rally::VariablesGlobales::coche_seleccionado) {
            formas.push_back(i);
        }
    }
    DisenoCoche diseno = DisenoDeCoche(
        formas.empty() ? numero : formas[static_cast<size_t>(numero) % formas.size()]);
    diseno.color_base = modelo.carroceria;
    diseno.color_segundo = modelo.franja;
    diseno.dorsal = kPrimerDorsalIA + numero;
    return diseno;
}

std::string PilotoIA(int numero) {
    return rally::VariablesGlobales::GetNombresPilotos(1 + numero);
}

struct Ruedas {
    engine::WheelCollider* delantera_derecha = nullptr;
    engine::WheelCollider* delantera_izquierda = nullptr;
    engine::WheelCollider* trasera_derecha = nullptr;
    engine::WheelCollider* trasera_izquierda = nullptr;
};

engine::WheelCollider& RuedaFisica(engine::Scene& scene, const char* nombre, SceneObject& padre,
                                   const Vec3& posicion) {
    auto& rueda = Hijo(scene, nombre, padre, posicion).AddComponent<engine::WheelCollider>();
    rueda.SetCenter({0.0f, kAlturaRueda, 0.0f});
    rueda.SetRadius(kRadioRueda);
    rueda.SetMass(20.0f);
    rueda.SetSuspensionDistance(kSuspension);
    rueda.SetSuspensionSpring({38000.0f, 4000.0f, 0.5f});
    return rueda;
}

void ModeloRueda(engine::Scene& scene, const char* nombre, SceneObject& padre,
                 engine::WheelCollider& fisica, engine::RigidBody& body, const Vec3& posicion,
                 const DisenoCoche& diseno) {
    SceneObject& objeto = Hijo(scene, nombre, padre, posicion + Vec3(0.0f, kRadioRueda, 0.0f));
    SceneObject& giro = scene.CreateObject("Giro", &objeto);
    ConstruirModeloRueda(giro, kRadioRueda, diseno);
    auto& rueda = objeto.AddScript<rally::Rueda>();
    rueda.wheel_collider_rueda = &fisica;
    rueda.rueda_rotacion_x = &giro;
    rueda.rigidbody_car = &body;
    // One turn of the tyre per circumference travelled.
    rueda.velocidad_giro = 360.0f / (2.0f * engine::math::kPi * kRadioRueda);
}

Ruedas ConstruirRuedas(engine::Scene& scene, SceneObject& coche, engine::RigidBody& body,
                       const DisenoCoche& diseno) {
    SceneObject& fisicas = Hijo(scene, "WheelColliders", coche, Vec3(0.0f));
    SceneObject& modelos = Hijo(scene, "Ruedas", coche, Vec3(0.0f));
    const Vec3 dd{kViaMedia, 0.0f, kBatallaMedia};
    const Vec3 di{-kViaMedia, 0.0f, kBatallaMedia};
    const Vec3 td{kViaMedia, 0.0f, -kBatallaMedia};
    const Vec3 ti{-kViaMedia, 0.0f, -kBatallaMedia};
    Ruedas ruedas;
    ruedas.delantera_derecha = &RuedaFisica(scene, "WheelDelanteraDerecha", fisicas, dd);
    ruedas.delantera_izquierda = &RuedaFisica(scene, "WheelDelanteraIzquierda", fisicas, di);
    ruedas.trasera_derecha = &RuedaFisica(scene, "WheelTraseraDerecha", fisicas, td);
    ruedas.trasera_izquierda = &RuedaFisica(scene, "WheelTraseraIzquierda", fisicas, ti);
    ruedas.trasera_derecha->SetSidewaysGrip(kAgarreTrasero);
    ruedas.trasera_izquierda->SetSidewaysGrip(kAgarreTrasero);
    ModeloRueda(scene, "RuedaDelanteraDerecha", modelos, *ruedas.delantera_derecha, body, dd,
                diseno);
    ModeloRueda(scene, "RuedaDelanteraIzquierda", modelos, *ruedas.delantera_izquierda, body, di,
                diseno);
    ModeloRueda(scene, "RuedaTraseraDerecha", modelos, *ruedas.trasera_derecha, body, td, diseno);
    ModeloRueda(scene, "RuedaTraseraIzquierda", modelos, *ruedas.trasera_izquierda, body, ti,
                diseno);
    return ruedas;
}

void Afinar(rally::ParametrosCocheIA& parametros, rally::CurvaDeFriccion& curva,
            const Ruedas& ruedas, const ModeloCocheIA& modelo, const CategoriaIA& categoria) {
    curva.sideways_friction_stiffness_factor = categoria.agarre_lateral * modelo.agarre_lateral;
    curva.sideways_friction_asymptote_value = kAgarreDeslizando;
    parametros.wheel_collider_delantero_derecho = ruedas.delantera_derecha;
    parametros.wheel_collider_delantero_izquierdo = ruedas.delantera_izquierda;
    parametros.wheel_collider_trasero_derecho = ruedas.trasera_derecha;
    parametros.wheel_collider_trasero_izquierdo = ruedas.trasera_izquierda;
    parametros.curva_de_friccion = &curva;
    parametros.factor_stiffness_friccion_frontal_superficies_deslizantes = 0.8f;
    parametros.factor_stiffness_friccion_lateral_superficies_deslizantes = 0.7f;
    parametros.sideways_slip_minimo_derrape = 0.3f;
    parametros.altura_suspension = kSuspension;
    parametros.suspension_damper = 4000.0f;
    parametros.altura_centro_de_masa = kCentroDeMasa;
}

void Conductor(engine::Scene& scene, rally::ControlCocheIA& control, SceneObject& coche,
               const Ruedas& ruedas, const ModeloCocheIA& modelo, const CategoriaIA& categoria,
               float crucero) {
    control.rueda_delantera_izquierda = ruedas.delantera_izquierda;
    control.rueda_delantera_derecha = ruedas.delantera_derecha;
    control.rueda_trasera_izquierda = ruedas.trasera_izquierda;
    control.rueda_trasera_derecha = ruedas.trasera_derecha;
    control.array_marchas.clear();
    for (size_t marcha = 0; marcha < kMarchas.size(); ++marcha) {
        control.array_marchas.push_back(
            DivisorMarcha(marcha, modelo.factor_marchas, categoria, crucero));
    }
    control.engine_torque = 2000;
    control.divisor_drag = 240.0f;
    control.carril = 1;
    control.waypoint_string = kPrimerWaypoint;
    // Just ahead of the bumper, so that the rays never start inside the car's own body.
    const float frente = kFrenteCarroceria + 0.3f;
    SceneObject& puntos = Hijo(scene, "PuntosRaycast", coche, Vec3(0.0f));
    control.array_puntos_raycast_frontales = {
        &Hijo(scene, "RayoFrontalIzquierdo", puntos, {-0.6f, kAlturaRayos, frente}),
        &Hijo(scene, "RayoFrontalDerecho", puntos, {0.6f, kAlturaRayos, frente})};
    control.array_puntos_raycast_laterales = {
        &Hijo(scene, "RayoLateralIzquierdo", puntos, {-1.1f, kAlturaRayos, 0.0f}),
        &Hijo(scene, "RayoLateralDerecho", puntos, {1.1f, kAlturaRayos, 0.0f})};
}

SceneObject& Sombra(engine::Scene& scene, SceneObject& coche) {
    SceneObject& sombra = Hijo(scene, "Sombra", coche, {0.0f, 0.03f, 0.0f});
    sombra.AddComponent<engine::BlobShadow>().SetSize({2.2f, 4.6f});
    return sombra;
}

}  // namespace

std::string RutaCocheIA(int numero) {
    return kRutaCochesIA + std::to_string(numero);
}

SceneObject& ConstruirCocheIA(engine::Scene& scene, int numero) {
    if (numero < 0 || numero >= kNumeroCochesIA) {
        engine::Log::Warning("no computer car " + std::to_string(numero) +
                             "; building car 0 instead");
        numero = 0;
    }
    const ModeloCocheIA& modelo = kModelos[static_cast<std::size_t>(numero)];
    // Race setup builds the field for the category being raced.
    const CategoriaIA categoria = DatosCategoria(rally::VariablesGlobales::categoria_seleccionada);
    SceneObject& coche = scene.CreateObject(rally::nombres::kCocheIA);
    auto& body = coche.AddComponent<engine::RigidBody>(modelo.masa);
    body.SetAngularDrag(0.5f);
    coche.AddComponent<engine::ConvexCollider>(CascoCarroceria());
    const DisenoCoche diseno = DisenoIA(numero, modelo);
    ConstruirCarroceria(scene, coche, diseno, PilotoIA(numero));
    const Ruedas ruedas = ConstruirRuedas(scene, coche, body, diseno);
    SceneObject& sombra = Sombra(scene, coche);

    auto& curva = coche.AddScript<rally::CurvaDeFriccion>();
    auto& parametros = coche.AddScript<rally::ParametrosCocheIA>();
    Afinar(parametros, curva, ruedas, modelo, categoria);
    auto& control = coche.AddScript<rally::ControlCocheIA>();
    Conductor(scene, control, coche, ruedas, modelo, categoria, VelocidadCrucero(scene, categoria));
    auto& efectos = coche.AddScript<rally::EfectosCocheIA>();
    efectos.shadow = &sombra;
    efectos.script_control_monoplaza_ia = &control;
    efectos.script_parametros_coche_ia = &parametros;
    PonerCocheEnCapas(coche);
    return coche;
}

void RegisterCochesIA(engine::AssetLoader& assets) {
    for (int numero = 0; numero < kNumeroCochesIA; ++numero) {
        assets.Register<engine::ObjectTemplate>(RutaCocheIA(numero), [numero] {
            return std::make_shared<engine::ObjectTemplate>(
                RutaCocheIA(numero), [numero](engine::Scene& scene) -> SceneObject& {
                    return ConstruirCocheIA(scene, numero);
                });
        });
    }
}

}  // namespace content
