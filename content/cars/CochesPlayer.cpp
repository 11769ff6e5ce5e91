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
constexpr float kAlturaRueda = 0.45f;   // wheel top (full compression) above the origin
constexpr float kSuspension = 0.2f;
constexpr float kCentroDeMasa = 0.25f;

// Top speed each category is tuned for on flat asphalt at its own drag divisor (km/h), and the
// average power of its cars.
struct Categoria {
    float velocidad_punta;
    float potencia_media;
    int divisor_drag;
};

Categoria DatosCategoria(rally::Categoria categoria) {
    switch (categoria) {
        case rally::Categoria::A1:
            return {210.0f, 382.0f, 350};
        case rally::Categoria::A2:
            return {195.0f, 282.0f, 300};
        default:
            return {175.0f, 207.0f, 240};
    }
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
    wheel.SetCenter(Vec3(0.0f, kAlturaRueda, 0.0f));
    wheel.SetRadius(afinado.radio_rueda);
    wheel.SetMass(20.0f);
    wheel.SetSuspensionDistance(kSuspension);
    wheel.SetSuspensionSpring({38000.0f, 4000.0f, 0.5f});
    return wheel;
}

void ModeloRueda(engine::Scene& scene, const char* name, SceneObject& parent,
                 engine::WheelCollider& fisica, engine::RigidBody& body) {
    SceneObject& object = scene.CreateObject(name, &parent);
    SceneObject& giro = scene.CreateObject("Giro", &object);
    ConstruirModeloRueda(giro, fisica.Radius());
    auto& rueda = object.AddScript<rally::Rueda>();
    rueda.wheel_collider_rueda = &fisica;
    rueda.rueda_rotacion_x = &giro;
    rueda.rigidbody_car = &body;
    // One turn of the tyre per circumference travelled.
    rueda.velocidad_giro = 360.0f / (2.0f * 3.14159265f * fisica.Radius());
}

Ruedas ConstruirRuedas(engine::Scene& scene, SceneObject& coche, engine::RigidBody& body,
                       const AfinadoCoche& afinado) {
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
        ModeloRueda(scene, sitios[i].modelo, modelos, *ruedas.fisicas[i], body);
    }
    return ruedas;
}

void Afinar(rally::ParametrosCoche& p, rally::CurvaDeFriccion& curva, const AfinadoCoche& a,
            const Ruedas& ruedas) {
    p.tipo_traccion = rally::TipoTraccion::Total;
    p.angulo_giro = a.angulo_giro;
    p.velocidad_comienzo_reduccion_giro = a.velocidad_comienzo_reduccion_giro;
    p.divisor_enderezar_direccion = 4.0f;
    p.centro_de_masa = kCentroDeMasa;
    p.altura_suspension = kSuspension;
    p.suspension_damper = 4000.0f;
    p.factor_stiffness_friccion_frontal_superficies_deslizantes = 0.7f;
    p.factor_stiffness_friccion_lateral_superficies_deslizantes = 0.6f;
    p.sideways_slip_minimo_derrape = a.sideways_slip_minimo_derrape;
    // Ratios fall evenly (geometrically) from the first gear to the top one in fifth; sixth is
    // a touch longer, so the car pulls through the last shift point.
    p.array_gear_ratio.resize(6);
    for (size_t m = 0; m < 5; ++m) {
        p.array_gear_ratio[m] =
            a.relacion_primera *
            std::pow(a.relacion_ultima / a.relacion_primera, static_cast<float>(m) / 4.0f);
    }
    p.array_gear_ratio[5] = a.relacion_ultima * 0.97f;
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
    Hijo(scene, "ObjetivoCamaraPlayer", coche, Vec3(0.0f, 1.25f, 0.0f));
    Hijo(scene, "ObjetivoCamaraCabina_0", coche, Vec3(-0.35f, 1.1f, -0.1f));
    Hijo(scene, "ObjetivoCamaraCabina_1", coche, Vec3(0.0f, 1.0f, 1.9f));
}

rally::ControlSonidosPlayer& Sonidos(engine::Scene& scene, SceneObject& coche, rally::RPM& rpm) {
    SceneObject& grupo = Hijo(scene, "Sonidos", coche, Vec3(0.0f));
    Sonido(scene, rally::ControlSonidosPlayer::kNombreSonidoMotor, grupo, nullptr, true);
    auto& ralenti = Sonido(scene, rally::ControlSonidosPlayer::kNombreSonidoMotorRalenti, grupo,
                           kSonidoRalenti, true);
    ralenti.SetVolume(0.3f);
    ralenti.Play();
    auto& gravilla = Sonido(scene, rally::ControlSonidosPlayer::kNombreSonidoGravilla, grupo,
                            kSonidoGravilla, true);
    gravilla.SetMute(true);
    gravilla.Play();
    Sonido(scene, rally::ControlSonidosPlayer::kNombreSonidoFrenada, grupo, kSonidoDerrape, true);
    Sonido(scene, rally::ControlSonidosPlayer::kNombreSonidoImpacto, grupo, kSonidoImpacto, false);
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
    AfinadoCoche a{};
    a.radio_rueda = 0.33f;
    a.angulo_giro = 30;
    a.velocidad_comienzo_reduccion_giro = 8;
    a.rigidez_lateral = 1.0f;
    a.sideways_slip_minimo_derrape = 0.06f;
    // A little more top speed for a little more power than the category's average.
    const float punta_kmh =
        categoria.velocidad_punta *
        std::pow(static_cast<float>(coche.GetPotencia()) / categoria.potencia_media, 0.15f);
    const float punta = punta_kmh / 3.6f;
    const float masa = static_cast<float>(coche.GetPeso());
    // At top speed the drive of four wheels balances the body drag (v / divisor per second).
    const float fuerza_punta = masa * punta * punta / static_cast<float>(categoria.divisor_drag);
    const float torque = static_cast<float>(rally::VariablesGlobalesCoches::engine_torque_base);
    a.relacion_ultima = 4.0f * torque / (fuerza_punta * a.radio_rueda);
    // First gear for about 6.5 m/s² off the line, more for lighter, stronger cars.
    const float aceleracion =
        6.5f * std::pow(static_cast<float>(coche.GetPotencia()) / categoria.potencia_media, 0.2f);
    a.relacion_primera = 4.0f * torque / (masa * aceleracion * a.radio_rueda);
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
    ConstruirMarcasDerrape(scene, marcas, kViaMedia);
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
    coche.SetTag("Player");
    auto& body = coche.AddComponent<engine::RigidBody>(static_cast<float>(catalogo.GetPeso()));
    body.SetAngularDrag(0.5f);
    coche.AddComponent<engine::ConvexCollider>(CascoCarroceria());

    ConstruirCarroceria(scene, coche, indice);
    const Ruedas ruedas = ConstruirRuedas(scene, coche, body, afinado);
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
