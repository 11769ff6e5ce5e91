#include "content/cars/CochesPlayer.h"

#include <array>
#include <cmath>
#include <memory>

#include "content/cars/CapasCoches.h"
#include "content/cars/ModeloCoche.h"
#include "content/cars/SonidosCoche.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/names/Nombres.h"
#include "game/state/VariablesGlobalesCoches.h"
#include "game/vehicle/Colisionador.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/ControlSonidosPlayer.h"
#include "game/vehicle/CurvaDeFriccion.h"
#include "game/vehicle/EfectoTemblorCamara.h"
#include "game/vehicle/EfectosCoche.h"
#include "game/vehicle/ParametrosCoche.h"
#include "game/vehicle/RPM.h"
#include "game/vehicle/Rueda.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec3;

// The car's frame: origin on the ground under the middle of the car at rest, x right, y up,
// z forward.
constexpr float kViaMedia = 0.8f;       // half the track width
constexpr float kBatallaMedia = 1.25f;  // half the wheelbase
constexpr float kSuspension = 0.2f;

// Top speed each category is tuned for on flat asphalt at its own drag divisor (km/h), the
// average power of its cars and the sideways grip of its tyres.
struct Categoria {
    float velocidad_punta;
    float potencia_media;
    int divisor_drag;
    float agarre;
};

Categoria DatosCategoria(rally::Categoria categoria) {
    switch (categoria) {
        case rally::Categoria::A1:
            return {210.0f, 382.0f, 350, 1.16f};
        case rally::Categoria::A2:
            return {195.0f, 282.0f, 300, 1.09f};
        default:
            return {180.0f, 207.0f, 240, 1.0f};
    }
}

// The pull off the line of the first car of the catalogue (m/s²) and its power per kilogram: the
// other cars pull by their own power per kilogram against it.
constexpr float kAceleracionReferencia = 6.5f;
constexpr float kPotenciaPorKiloReferencia = 210.0f / 1355.0f;
// Engine speed at the top speed. The engine speed is the ratio times the road speed (x 100)
// plus 1000 and stops at 8000, so the top gear's ratio is chosen to land here.
constexpr float kRpmPunta = 7000.0f;
// Every upshift must drop the engine speed a little: the first gear never pulls harder than
// this share of the top gear.
constexpr float kTopeEmpujePrimera = 0.82f;
// Fifth gear must reach at least this (m/s) to shift into sixth: the last shift point (170 km/h)
// with some room.
constexpr float kVelocidadTopeQuinta = 176.0f / 3.6f;
constexpr float kRadioVisual = 0.33f;
// The wheel's top lies this far above its rolling radius, so every car rests at the same height.
constexpr float kHolguraRueda = 0.12f;

// The dearer cars of a category pull harder and grip better than its cheapest one, by their
// place in the category's price list (0 the cheapest, 1 the dearest), rising faster towards the
// top of the list: the first steps up the list are small, the dearest car is clearly quicker.
constexpr float kEmpujeCocheMasCaro = 0.2f;
constexpr float kAgarreCocheMasCaro = 0.05f;

float NivelEnCategoria(int indice_coche) {
    const auto& coches = rally::VariablesGlobalesCoches::array_coches;
    const rally::Categoria categoria = coches[static_cast<size_t>(indice_coche)].GetCategoria();
    const int precio = rally::VariablesGlobalesCoches::GetCosteDesbloqueoCoche(indice_coche);
    int mas_baratos = 0;
    int otros = 0;
    for (int i = 0; i < rally::VariablesGlobalesCoches::kNumeroCoches; ++i) {
        if (i == indice_coche || coches[static_cast<size_t>(i)].GetCategoria() != categoria) {
            continue;
        }
        ++otros;
        mas_baratos += rally::VariablesGlobalesCoches::GetCosteDesbloqueoCoche(i) < precio ? 1 : 0;
    }
    const float puesto =
        otros > 0 ? static_cast<float>(mas_baratos) / static_cast<float>(otros) : 0.0f;
    return puesto * puesto;
}

int IndiceValido(int indice_coche) {
    if (indice_coche < 0 || indice_coche >= rally::VariablesGlobalesCoches::kNumeroCoches) {
        engine::Log::Warning("no player car " + std::to_string(indice_coche) +
                             "; building car 0 instead");
        return 0;
    }
    return indice_coche;
}

SceneObject& Hijo(engine::Scene& scene, const char* name, SceneObject& parent, Vec3 position) {
    SceneObject& object = scene.CreateObject(name, &parent);
    object.SetLocalPosition(position);
    return object;
}

std::vector<Vec3> CascoCarroceria() {
    // A low wedge for the body and a narrower cabin on top.
    return {{-0.88f, 0.22f, -2.0f}, {0.88f, 0.22f, -2.0f}, {-0.88f, 0.22f, 2.0f},
            {0.88f, 0.22f, 2.0f},   {-0.88f, 0.8f, -2.0f}, {0.88f, 0.8f, -2.0f},
            {-0.85f, 0.7f, 2.0f},   {0.85f, 0.7f, 2.0f},   {-0.7f, 1.32f, -1.2f},
            {0.7f, 1.32f, -1.2f},   {-0.7f, 1.32f, 0.4f},  {0.7f, 1.32f, 0.4f}};
}

engine::AudioSource& Sonido(engine::Scene& scene, const char* name, SceneObject& coche,
                            const char* clip, bool bucle) {
    SceneObject& object = Hijo(scene, name, coche, Vec3(0.0f, 0.6f, 0.0f));
    auto& source = object.AddComponent<engine::AudioSource>();
    if (clip != nullptr && engine::Runtime::HasCurrent()) {
        source.SetClip(engine::Runtime::Current().GetAssets().LoadShared<engine::AudioClip>(clip));
    }
    source.SetLoop(bucle);
    return source;
}

struct Ruedas {
    std::array<engine::WheelCollider*, 4>
        fisicas{};  // front right, front left, rear right, rear left
};

engine::WheelCollider& RuedaFisica(engine::Scene& scene, const char* name, SceneObject& parent,
                                   Vec3 position, const AfinadoCoche& afinado) {
    SceneObject& object = Hijo(scene, name, parent, position);
    auto& wheel = object.AddComponent<engine::WheelCollider>();
    wheel.SetCenter(Vec3(0.0f, afinado.radio_rueda + kHolguraRueda, 0.0f));
    wheel.SetRadius(afinado.radio_rueda);
    wheel.SetMass(20.0f);
    wheel.SetSuspensionDistance(kSuspension);
    wheel.SetSuspensionSpring({38000.0f, 4000.0f, 0.5f});
    return wheel;
}

void ModeloRueda(engine::Scene& scene, const char* name, SceneObject& parent,
                 engine::WheelCollider& fisica, engine::RigidBody& body, float radio_visual,
                 int indice_coche) {
    SceneObject& object = scene.CreateObject(name, &parent);
    // The model follows the physics wheel's centre; the drawn tyre, smaller than the rolling
    // radius, spins about its own centre resting on the same ground.
    SceneObject& giro =
        Hijo(scene, "Giro", object, Vec3(0.0f, radio_visual - fisica.Radius(), 0.0f));
    ConstruirModeloRueda(giro, radio_visual, indice_coche);
    auto& rueda = object.AddScript<rally::Rueda>();
    rueda.wheel_collider_rueda = &fisica;
    rueda.rueda_rotacion_x = &giro;
    rueda.rigidbody_car = &body;
    // One turn of the tyre per circumference travelled.
    rueda.velocidad_giro = 360.0f / (2.0f * 3.14159265f * radio_visual);
}

Ruedas ConstruirRuedas(engine::Scene& scene, SceneObject& coche, engine::RigidBody& body,
                       const AfinadoCoche& afinado, int indice_coche) {
    SceneObject& fisicas = Hijo(scene, "WheelColliders", coche, Vec3(0.0f));
    SceneObject& modelos = Hijo(scene, "Ruedas", coche, Vec3(0.0f));
    struct Sitio {
        const char* fisica;
        const char* modelo;
        Vec3 posicion;
    };
    const std::array<Sitio, 4> sitios = {{
        {"WheelDelanteraDerecha", "RuedaDelanteraDerecha", {kViaMedia, 0.0f, kBatallaMedia}},
        {"WheelDelanteraIzquierda", "RuedaDelanteraIzquierda", {-kViaMedia, 0.0f, kBatallaMedia}},
        {"WheelTraseraDerecha", "RuedaTraseraDerecha", {kViaMedia, 0.0f, -kBatallaMedia}},
        {"WheelTraseraIzquierda", "RuedaTraseraIzquierda", {-kViaMedia, 0.0f, -kBatallaMedia}},
    }};
    Ruedas ruedas;
    for (size_t i = 0; i < sitios.size(); ++i) {
        ruedas.fisicas[i] =
            &RuedaFisica(scene, sitios[i].fisica, fisicas, sitios[i].posicion, afinado);
        ModeloRueda(scene, sitios[i].modelo, modelos, *ruedas.fisicas[i], body,
                    afinado.radio_visual, indice_coche);
    }
    return ruedas;
}

void Afinar(rally::ParametrosCoche& p, rally::CurvaDeFriccion& curva, const AfinadoCoche& a,
            const Ruedas& ruedas) {
    p.tipo_traccion = rally::TipoTraccion::Total;
    p.angulo_giro = a.angulo_giro;
    p.velocidad_comienzo_reduccion_giro = a.velocidad_comienzo_reduccion_giro;
    p.divisor_enderezar_direccion = 4.0f;
    p.centro_de_masa = a.altura_centro_de_masa;
    p.altura_suspension = kSuspension;
    p.suspension_damper = 4000.0f;
    p.factor_stiffness_friccion_frontal_superficies_deslizantes = 0.7f;
    p.factor_stiffness_friccion_lateral_superficies_deslizantes = 0.6f;
    p.sideways_slip_minimo_derrape = a.sideways_slip_minimo_derrape;
    p.agarre_trasero_asfalto = a.agarre_trasero_asfalto;
    p.agarre_trasero_superficies_sueltas = a.agarre_trasero_sueltas;
    p.agarre_delantero_superficies_sueltas = a.agarre_delantero_sueltas;
    p.agarre_trasero_sin_gas_superficies_sueltas = a.agarre_trasero_sin_gas_sueltas;
    p.traslado_peso_asfalto = a.traslado_peso_asfalto;
    p.traslado_peso_superficies_sueltas = a.traslado_peso_sueltas;
    p.array_gear_ratio.assign(a.relaciones.begin(), a.relaciones.end());
    p.wheel_collider_delantero_derecho = ruedas.fisicas[0];
    p.wheel_collider_delantero_izquierdo = ruedas.fisicas[1];
    p.wheel_collider_trasero_derecho = ruedas.fisicas[2];
    p.wheel_collider_trasero_izquierdo = ruedas.fisicas[3];
    p.curva_de_friccion = &curva;
    curva.forward_friction_extremum_slip = 0.2f;
    curva.forward_friction_extremum_value = 1.1f;
    curva.forward_friction_asymptote_slip = 0.8f;
    curva.forward_friction_asymptote_value = 0.7f;
    curva.forward_friction_stiffness_factor = 2.0f;
    curva.sideways_friction_extremum_slip = 0.15f;
    curva.sideways_friction_extremum_value = 1.0f;
    curva.sideways_friction_asymptote_slip = 0.5f;
    curva.sideways_friction_asymptote_value = 0.7f;
    curva.sideways_friction_stiffness_factor = a.rigidez_lateral;
}

void PuntosCamara(engine::Scene& scene, SceneObject& coche) {
    Hijo(scene, rally::nombres::kObjetivoCamaraPlayer, coche, Vec3(0.0f, 1.25f, 0.0f));
    // The driver's eyes, just ahead of the windscreen (the model has no inside), over the bonnet.
    Hijo(scene, "ObjetivoCamaraCabina_0", coche, Vec3(-0.3f, 1.15f, 0.66f));
    Hijo(scene, "ObjetivoCamaraCabina_1", coche, Vec3(0.0f, 1.0f, 1.9f));
}

rally::ControlSonidosPlayer& Sonidos(engine::Scene& scene, SceneObject& coche, rally::RPM& rpm) {
    SceneObject& grupo = Hijo(scene, "Sonidos", coche, Vec3(0.0f));
    Sonido(scene, rally::nombres::kSonidoMotor, grupo, nullptr, true);
    auto& ralenti = Sonido(scene, rally::nombres::kSonidoMotorRalenti, grupo, kSonidoRalenti, true);
    ralenti.SetVolume(0.3f);
    ralenti.Play();
    auto& gravilla = Sonido(scene, rally::nombres::kSonidoGravilla, grupo, kSonidoGravilla, true);
    gravilla.SetMute(true);
    gravilla.Play();
    Sonido(scene, rally::nombres::kSonidoFrenada, grupo, kSonidoDerrape, true);
    Sonido(scene, rally::nombres::kSonidoImpacto, grupo, kSonidoImpacto, false);
    auto& sonidos = coche.AddScript<rally::ControlSonidosPlayer>();
    sonidos.min_pitch = 0.3f;
    sonidos.max_pitch = 1.5f;
    sonidos.divisor_pitch = 6000.0f;
    sonidos.script_rpm = &rpm;
    return sonidos;
}

}  // namespace

AfinadoCoche AfinadoSegunCatalogo(int indice_coche) {
    const rally::Coche& coche = rally::VariablesGlobalesCoches::array_coches[static_cast<size_t>(
        IndiceValido(indice_coche))];
    const Categoria categoria = DatosCategoria(coche.GetCategoria());
    const float potencia = static_cast<float>(coche.GetPotencia());
    const float masa = static_cast<float>(coche.GetPeso());
    AfinadoCoche a{};
    a.radio_visual = kRadioVisual;
    a.angulo_giro = 30;
    a.velocidad_comienzo_reduccion_giro = 8;
    const float nivel = NivelEnCategoria(IndiceValido(indice_coche));
    // Lighter cars of a category grip a little better, and dearer ones better still.
    a.rigidez_lateral =
        categoria.agarre * std::pow(1300.0f / masa, 0.15f) * (1.0f + kAgarreCocheMasCaro * nivel);
    // A rear tyre past what cornering hard at the limit asks of it: a slide.
    a.sideways_slip_minimo_derrape = 0.12f;
    // On asphalt the car grips and only a hard lift rotates it; on loose ground the nose bites
    // harder than the tail, and lifting off in a bend (weight onto the nose) swings the car into
    // a slide that the throttle holds and counter-steer catches.
    a.agarre_trasero_asfalto = 1.0f;
    a.agarre_trasero_sueltas = 1.0f;
    a.agarre_delantero_sueltas = 1.06f;
    a.agarre_trasero_sin_gas_sueltas = 0.9f;
    a.traslado_peso_asfalto = 1.5f;
    a.traslado_peso_sueltas = 4.5f;
    a.altura_centro_de_masa = 0.3f;
    a.adelanto_centro_de_masa = 0.0f;

    // A little more top speed for a little more power than the category's average.
    const float punta =
        categoria.velocidad_punta * std::pow(potencia / categoria.potencia_media, 0.15f) / 3.6f;
    // At top speed the drive of four wheels balances the body drag (v / divisor per second).
    const float empuje_punta = masa * punta * punta / static_cast<float>(categoria.divisor_drag);
    // Off the line each car pulls by its power per kilogram and its place in the price list.
    const float aceleracion = kAceleracionReferencia *
                              std::pow(potencia / masa / kPotenciaPorKiloReferencia, 0.4f) *
                              (1.0f + kEmpujeCocheMasCaro * nivel);
    const float empuje_primera =
        std::min(masa * aceleracion,
                 kTopeEmpujePrimera * (1.0f + kEmpujeCocheMasCaro * nivel) * empuje_punta);
    const float relacion_punta = (kRpmPunta - 1000.0f) / (punta * 100.0f);
    const float par_cuatro_ruedas =
        4.0f * static_cast<float>(rally::VariablesGlobalesCoches::engine_torque_base);
    a.radio_rueda = par_cuatro_ruedas / (relacion_punta * empuje_punta);
    const float relacion_primera = relacion_punta * empuje_punta / empuje_primera;
    // Fifth must still pull the car past the last shift point, so it is no longer than the
    // ratio that would top out there; the lower gears fall evenly (geometrically) to it.
    const float relacion_quinta =
        std::min(relacion_punta * std::pow(relacion_primera / relacion_punta, 0.2f),
                 relacion_punta * std::pow(punta / kVelocidadTopeQuinta, 2.0f));
    for (size_t m = 0; m < 5; ++m) {
        a.relaciones[m] = relacion_primera * std::pow(relacion_quinta / relacion_primera,
                                                      static_cast<float>(m) / 4.0f);
    }
    a.relaciones[5] = relacion_punta;
    return a;
}

std::string RutaCochePlayer(int indice_coche) {
    return kRutaCochesPlayer + std::to_string(indice_coche);
}

namespace {

SceneObject& ConstruirEfectos(engine::Scene& scene) {
    SceneObject& efectos = scene.CreateObject("EfectosCoche");
    SceneObject& humo = Hijo(scene, rally::EfectosCoche::kNombreParticulasDerrapeAsfalto, efectos,
                             Vec3(0.0f, 0.1f, -kBatallaMedia));
    ConstruirHumoDerrape(scene, humo, kViaMedia);
    SceneObject& polvo = Hijo(scene, rally::EfectosCoche::kNombreEstelaRuedasTierra, efectos,
                              Vec3(0.0f, 0.2f, -kBatallaMedia - 0.3f));
    ConstruirEstelaTierra(scene, polvo, kViaMedia);
    SceneObject& marcas = Hijo(scene, rally::EfectosCoche::kNombreTrailsAsfalto, efectos,
                               Vec3(0.0f, 0.02f, -kBatallaMedia));
    SceneObject& huellas = Hijo(scene, "Huellas", efectos, Vec3(0.0f, 0.02f, -kBatallaMedia));
    ConstruirHuellas(scene, huellas, kViaMedia, marcas, polvo);
    return efectos;
}

}  // namespace

const engine::ObjectTemplate& PlantillaEfectosCoche() {
    static const engine::ObjectTemplate plantilla(kRutaEfectosCoche, ConstruirEfectos);
    return plantilla;
}

SceneObject& ConstruirCochePlayer(engine::Scene& scene, int indice_coche) {
    // The scripts see their template values only once the whole car is built.
    scene.BeginBatch();
    const int indice = IndiceValido(indice_coche);
    const rally::Coche& catalogo =
        rally::VariablesGlobalesCoches::array_coches[static_cast<size_t>(indice)];
    const AfinadoCoche afinado = AfinadoSegunCatalogo(indice);
    SceneObject& coche = scene.CreateObject("Coche_Rally_" + std::to_string(indice));
    coche.SetTag(rally::nombres::kTagPlayer);
    auto& body = coche.AddComponent<engine::RigidBody>(static_cast<float>(catalogo.GetPeso()));
    body.SetAngularDrag(0.5f);
    body.SetCenterOfMass(
        Vec3(0.0f, afinado.altura_centro_de_masa, afinado.adelanto_centro_de_masa));
    coche.AddComponent<engine::ConvexCollider>(CascoCarroceria());

    ConstruirCarroceria(scene, coche, indice);
    const Ruedas ruedas = ConstruirRuedas(scene, coche, body, afinado, indice);
    PuntosCamara(scene, coche);
    SceneObject& sombra = Hijo(scene, "Sombra", coche, Vec3(0.0f));
    ConstruirSombra(sombra);
    SceneObject& fuego = Hijo(scene, "FuegoEscape", coche, Vec3(0.45f, 0.3f, -2.05f));
    ConstruirFuegoEscape(fuego);
    fuego.SetActive(false);

    auto& curva = coche.AddScript<rally::CurvaDeFriccion>();
    auto& parametros = coche.AddScript<rally::ParametrosCoche>();
    Afinar(parametros, curva, afinado, ruedas);
    auto& control = coche.AddScript<rally::ControlCochePlayer>();
    control.engine_torque = rally::VariablesGlobalesCoches::engine_torque_base;
    control.divisor_drag = DatosCategoria(catalogo.GetCategoria()).divisor_drag;
    auto& rpm = coche.AddScript<rally::RPM>();
    rpm.rpm_modo_0 = true;
    rpm.rpm_modo_1 = false;
    rally::ControlSonidosPlayer& sonidos = Sonidos(scene, coche, rpm);
    auto& efectos = coche.AddScript<rally::EfectosCoche>();
    efectos.sombra = &sombra;
    efectos.prefab_efectos = &PlantillaEfectosCoche();
    efectos.script_control_sonidos_player = &sonidos;
    efectos.fuego_escape = &fuego;
    coche.AddScript<rally::Colisionador>().script_control_sonidos_player = &sonidos;
    coche.AddScript<rally::EfectoTemblorCamara>();
    ConstruirChispas(scene, coche);
    // The computer drivers' rays look for the player on the cars' layers.
    PonerCocheEnCapas(coche);
    scene.EndBatch();
    return coche;
}

void RegistrarCochesPlayer(engine::AssetLoader& assets) {
    RegistrarSonidosCoche(assets);
    for (int i = 0; i < rally::VariablesGlobalesCoches::kNumeroCoches; ++i) {
        assets.Register<engine::ObjectTemplate>(RutaCochePlayer(i), [i] {
            return std::make_shared<engine::ObjectTemplate>(
                RutaCochePlayer(i), [i](engine::Scene& scene) -> SceneObject& {
                    return ConstruirCochePlayer(scene, i);
                });
        });
    }
}

}  // namespace content
