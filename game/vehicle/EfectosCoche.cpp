/*
 * Drives the car's visual effects and two of its looping sounds from what the wheels touch.
 * OnCreate builds the effect objects and hides them, and OnBegin collects the wheels and places
 * the shadow. Each Tick then reads the four wheel contacts, derives the surface from the front
 * pair, and uses both to switch skid marks, dust, squeal and gravel. The effects change only when
 * a condition starts or ends, so the stored flags and the objects' active states serve as memory
 * between frames.
 */
#include "game/vehicle/EfectosCoche.h"

#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "game/names/Nombres.h"
#include "game/shell/Herramientas.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/ControlSonidosPlayer.h"
#include "game/vehicle/ParametrosCoche.h"

namespace rally {
namespace {

bool Activo(const engine::SceneObject* objeto) {
    return objeto != nullptr && objeto->ActiveSelf();
}

// Reads a wheel's contact into `hit`; false while the wheel is in the air.
bool Contacto(const engine::WheelCollider& rueda, engine::WheelHit& hit) {
    if (!rueda.GetGroundHit(hit)) {
        // Clears the slip and collider of the last contact, so a wheel in the air cannot count as
        // skidding or report an old surface.
        hit = engine::WheelHit{};
        return false;
    }
    return true;
}

const std::string& TagDe(const engine::WheelHit& hit) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kSinTag;
    return hit.collider != nullptr ? hit.collider->Object().Tag() : kSinTag;
}

bool Suelta(TipoSuperficie superficie) {
    return superficie != TipoSuperficie::asfalto;
}

}  // namespace

// Both tags must match the same rule. With asphalt on the left, earth on the right and nieve as
// the previous surface, no rule fits and the result stays nieve, so the surface does not flicker
// while the car crosses an edge.
TipoSuperficie EfectosCoche::SuperficieSegunTags(const std::string& tag_izquierda,
                                                 const std::string& tag_derecha,
                                                 TipoSuperficie anterior) {
    struct Regla {
        const char* tag;
        TipoSuperficie superficie;
    };
    static constexpr Regla kReglas[] = {{nombres::kBaseTierra, TipoSuperficie::base_tierra},
                                        {nombres::kBaseNieve, TipoSuperficie::base_nieve},
                                        {nombres::kTierra, TipoSuperficie::tierra},
                                        {nombres::kAsfalto, TipoSuperficie::asfalto},
                                        {nombres::kNieve, TipoSuperficie::nieve}};
    for (const Regla& regla : kReglas) {
        if (tag_izquierda == regla.tag && tag_derecha == regla.tag) {
            return regla.superficie;
        }
    }
    return anterior;
}

void EfectosCoche::OnCreate() {
    script_parametros_coche = GetComponent<ParametrosCoche>();
    script_control_coche_player = GetComponent<ControlCochePlayer>();
    if (prefab_efectos == nullptr) {
        return;
    }
    efectos = &GetScene().Instantiate(*prefab_efectos, Object().Position(), Object().Rotation(),
                                      &Object());
    objeto_particulas_derrape_asfalto = efectos->FindDescendant(kNombreParticulasDerrapeAsfalto);
    objeto_estela_ruedas_tierra = efectos->FindDescendant(kNombreEstelaRuedasTierra);
    trail_derrape_asfalto = efectos->FindDescendant(kNombreTrailsAsfalto);
    Herramientas::Mostrar(objeto_particulas_derrape_asfalto, false);
    Herramientas::Mostrar(objeto_estela_ruedas_tierra, false);
    Herramientas::Mostrar(trail_derrape_asfalto, false);
}

void EfectosCoche::OnBegin() {
    if (script_parametros_coche != nullptr) {
        rueda_delantera_izquierda = script_parametros_coche->GetWheelColliderDelanteroIzquierdo();
        rueda_delantera_derecha = script_parametros_coche->GetWheelColliderDelanteroDerecho();
        rueda_trasera_izquierda = script_parametros_coche->GetWheelColliderTraseroIzquierdo();
        rueda_trasera_derecha = script_parametros_coche->GetWheelColliderTraseroDerecho();
    }
    const bool ruedas = rueda_delantera_izquierda != nullptr &&
                        rueda_delantera_derecha != nullptr && rueda_trasera_izquierda != nullptr &&
                        rueda_trasera_derecha != nullptr;
    // The per-frame methods use these pointers without testing them, so the component turns itself
    // off when one is missing. PosicionarSombra also relies on this check, as it reads the front
    // left wheel.
    if (!ruedas || script_control_coche_player == nullptr ||
        script_control_sonidos_player == nullptr) {
        engine::Log::Warning("car effects: no wheels, controller or sounds; no effects");
        SetEnabled(false);
        return;
    }
    PosicionarSombra();
}

void EfectosCoche::PosicionarSombra() {
    if (sombra == nullptr) {
        return;
    }
    const engine::WheelCollider& rueda = *rueda_delantera_izquierda;
    // The bottom of the wheel with 30% of the suspension travel added. With centre 0, radius 0.3
    // and travel 0.2 the shadow sits at 0 - 0.3 - 0.06 = -0.36.
    const float y = rueda.Center().y - rueda.Radius() - 0.3f * rueda.SuspensionDistance();
    sombra->SetLocalPosition(engine::Vec3(0.0f, y, 0.0f));
}

// The order matters: the contacts come first because the later steps read them, and the surface
// comes before the skid and dust steps that depend on it.
void EfectosCoche::Tick() {
    ComprobarContactoSuperficie();
    EfectosSuperficies();
    EfectosParticulasDerrape();
    EfectoFuegoEscape();
    EfectoPolvo();
}

void EfectosCoche::ComprobarContactoSuperficie() {
    const bool dd = Contacto(*rueda_delantera_derecha, ground_hit_rueda_delantera_derecha);
    const bool di = Contacto(*rueda_delantera_izquierda, ground_hit_rueda_delantera_izquierda);
    const bool td = Contacto(*rueda_trasera_derecha, ground_hit_rueda_trasera_derecha);
    const bool ti = Contacto(*rueda_trasera_izquierda, ground_hit_rueda_trasera_izquierda);
    // Kept apart from sobre_suelo because the surface needs just the front pair on the ground,
    // while skids, dust and the shadow need all four wheels.
    delanteras_en_suelo_ = dd && di;
    const bool en_suelo = dd && di && td && ti;
    if (en_suelo != sobre_suelo) {
        sobre_suelo = en_suelo;
        Herramientas::Mostrar(sombra, en_suelo);
    }
}

void EfectosCoche::EfectosSuperficies() {
    // With a front wheel in the air the last surface and its friction stay in force until both
    // touch down again.
    if (!delanteras_en_suelo_) {
        return;
    }
    superficie = SuperficieSegunTags(TagDe(ground_hit_rueda_delantera_izquierda),
                                     TagDe(ground_hit_rueda_delantera_derecha), superficie);
    script_parametros_coche->EstablecerParametrosWheelColliders(0, superficie);
    superficie_actual = superficie;
    estado_parametros_wheel_colider_actual = 0;
}

bool EfectosCoche::TrailsActivos() const {
    return Activo(trail_derrape_asfalto);
}

void EfectosCoche::EfectosParticulasDerrape() {
    const float umbral = script_parametros_coche->GetSidewaysSlipMinimoDerrape();
    // Slip is signed, so its size is compared: with a threshold of 0.3, a slip of -0.35 on one
    // rear wheel is enough.
    const bool condicion =
        sobre_suelo && (std::abs(ground_hit_rueda_trasera_derecha.sideways_slip) >= umbral ||
                        std::abs(ground_hit_rueda_trasera_izquierda.sideways_slip) >= umbral);
    // Acts only on the frame a skid starts or ends; while it lasts neither branch runs.
    if (condicion && !derrapando) {
        derrapando = true;
        // The squeal is already looping in silence, so lifting the mute is all it takes to hear
        // it.
        script_control_sonidos_player->SetMuteSonidoDerrape(false);
        if (!TrailsActivos()) {
            // The particles are for asphalt, whereas the trails below appear on every surface.
            if (superficie == TipoSuperficie::asfalto) {
                Herramientas::Mostrar(objeto_particulas_derrape_asfalto, true);
            }
            Herramientas::Mostrar(trail_derrape_asfalto, true);
        }
    } else if (!condicion && derrapando) {
        derrapando = false;
        script_control_sonidos_player->SetMuteSonidoDerrape(true);
        if (TrailsActivos()) {
            Herramientas::Mostrar(objeto_particulas_derrape_asfalto, false);
            Herramientas::Mostrar(trail_derrape_asfalto, false);
        }
    }
    // Worked out again each frame, since the speed can cross the limit in the middle of a skid.
    derrapando_velocidad_minima_puntuable = derrapando && Velocidad() > kVelocidadMinimaPuntuable;
}

void EfectosCoche::FuegoEscape() {
    Herramientas::Mostrar(fuego_escape, true);
}

// The timer runs only while the flame is visible and returns to zero when it goes out, ready for
// the next one. Calling FuegoEscape while the flame is lit does not extend it.
void EfectosCoche::EfectoFuegoEscape() {
    if (!Activo(fuego_escape)) {
        return;
    }
    tiempo_desactivar_fuego_escape += Time().DeltaTime();
    if (tiempo_desactivar_fuego_escape > kDuracionFuegoEscape) {
        tiempo_desactivar_fuego_escape = 0.0f;
        Herramientas::Mostrar(fuego_escape, false);
    }
}

void EfectosCoche::EfectoPolvo() {
    const bool polvo = sobre_suelo && Velocidad() > kVelocidadMinimaPolvo && Suelta(superficie);
    if (polvo) {
        // The active state of the dust object tells whether the effect is already on, so the
        // gravel sound is unmuted and muted together with the dust.
        if (!Activo(objeto_estela_ruedas_tierra)) {
            Herramientas::Mostrar(objeto_estela_ruedas_tierra, true);
            script_control_sonidos_player->SetMuteSonidoGravilla(false);
        }
    } else if (Activo(objeto_estela_ruedas_tierra)) {
        Herramientas::Mostrar(objeto_estela_ruedas_tierra, false);
        script_control_sonidos_player->SetMuteSonidoGravilla(true);
    }
}

float EfectosCoche::Velocidad() const {
    return script_control_coche_player->velocidad_rigidbody;
}

}  // namespace rally
