#pragma once

#include <array>
#include <string>

#include "engine/core/SceneScript.h"
#include "engine/physics/WheelHit.h"
#include "game/state/Enumeraciones.h"

namespace engine {
class ObjectTemplate;
class SceneObject;
class WheelCollider;
}  // namespace engine

namespace rally {

class ControlCochePlayer;
class ControlSonidosPlayer;
class ParametrosCoche;

// Surface effects and drift detection of the player's car. Every frame it reads the four wheels'
// ground contacts and works out whether the car stands on all four wheels, which surface is
// under the front wheels (rescaling the tyre grip for it) and whether the car drifts fast enough
// to score; from these it switches the shadow, the tyre smoke and skid trails, the dust trail
// with its gravel noise, and the short exhaust flame of each gear change.
class EfectosCoche : public engine::SceneScript {
  public:
    static constexpr const char* kNombreParticulasDerrapeAsfalto = "ParticulasDerrapeAsfalto";
    static constexpr const char* kNombreEstelaRuedasTierra = "EstelaRuedasTierra";
    static constexpr const char* kNombreTrailsAsfalto = "TrailsAsfalto";
    static constexpr float kVelocidadMinimaPuntuable = 30.0f;  // m/s
    static constexpr float kVelocidadMinimaPolvo = 15.0f;      // m/s
    static constexpr float kDuracionFuegoEscape = 0.3f;        // seconds
    static constexpr int kSinParametrosAplicados = 100;

    engine::WheelCollider* rueda_delantera_izquierda = nullptr;
    engine::WheelCollider* rueda_delantera_derecha = nullptr;
    engine::WheelCollider* rueda_trasera_izquierda = nullptr;
    engine::WheelCollider* rueda_trasera_derecha = nullptr;
    engine::WheelHit ground_hit_rueda_delantera_izquierda;
    engine::WheelHit ground_hit_rueda_delantera_derecha;
    engine::WheelHit ground_hit_rueda_trasera_izquierda;
    engine::WheelHit ground_hit_rueda_trasera_derecha;
    int estado_parametros_wheel_colider_actual = kSinParametrosAplicados;
    // Template values.
    engine::SceneObject* sombra = nullptr;
    const engine::ObjectTemplate* prefab_efectos = nullptr;
    ControlSonidosPlayer* script_control_sonidos_player = nullptr;
    engine::SceneObject* fuego_escape = nullptr;

    engine::SceneObject* efectos = nullptr;
    engine::SceneObject* objeto_estela_ruedas_tierra = nullptr;
    engine::SceneObject* objeto_particulas_derrape_asfalto = nullptr;
    engine::SceneObject* trail_derrape_asfalto = nullptr;
    TipoSuperficie superficie = TipoSuperficie::asfalto;
    TipoSuperficie superficie_actual = TipoSuperficie::asfalto;
    bool derrapando = false;
    // The car drifts above the speed at which drifting scores.
    bool derrapando_velocidad_minima_puntuable = false;
    // All four wheels touch the ground.
    bool sobre_suelo = false;
    ParametrosCoche* script_parametros_coche = nullptr;
    ControlCochePlayer* script_control_coche_player = nullptr;
    float tiempo_desactivar_fuego_escape = 0.0f;

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;

    bool GetSobreSuelo() const { return sobre_suelo; }
    TipoSuperficie GetSuperficie() const { return superficie; }
    bool GetDerrapandoVelocidadMinimaPuntuable() const {
        return derrapando_velocidad_minima_puntuable;
    }
    // Shows the exhaust flame for a moment.
    void FuegoEscape();

    // The surface both front wheels stand on, by the tags of the colliders under them;
    // `anterior` when they stand on different tags or on a tag of no surface.
    static TipoSuperficie SuperficieSegunTags(const std::string& tag_izquierda,
                                              const std::string& tag_derecha,
                                              TipoSuperficie anterior);

  private:
    void PosicionarSombra();
    void ComprobarContactoSuperficie();
    void EfectosSuperficies();
    void EfectosParticulasDerrape();
    void EfectoFuegoEscape();
    void EfectoPolvo();
    float Velocidad() const;
    bool TrailsActivos() const;

    bool delanteras_en_suelo_ = false;
};

}  // namespace rally
