#pragma once

#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"
#include "game/track/SeguimientoLinea.h"

namespace engine {
class SceneObject;
}

namespace rally {

class Controles;
class ControlCochePlayer;
class ParametrosCoche;

// Drives the player's car the way a player would: by pressing the on-screen accelerator, brake
// and steering controls of the scheme in force (as touches of pointers of its own). It looks
// ahead along the road's centre line, steers towards a point that lies further ahead the faster
// the car goes, and chooses its speed from how sharply the road bends in the stretch ahead. In
// a race it does not drive into the computer cars: behind one in its path it closes up gently
// and follows at that car's speed.
class PilotoAutomatico : public engine::SceneScript {
  public:
    // Pointer ids no finger, mouse, key or gamepad button uses.
    static constexpr int kPunteroAcelerador = 9001;
    static constexpr int kPunteroFreno = 9002;
    static constexpr int kPunteroDireccion = 9003;
    // The computer cars it keeps clear of: those within this many metres ahead and this many
    // metres either side of its path; it follows one at `kDistanciaSeguimiento`, closing up over
    // `kTiempoCierre` seconds and braking for it at no more than `kFrenadaRival` m/s².
    static constexpr int kRivales = 9;
    static constexpr float kAlcanceRivales = 40.0f;
    static constexpr float kAnchoRival = 2.4f;
    static constexpr float kDistanciaSeguimiento = 5.0f;
    static constexpr float kTiempoCierre = 1.5f;
    static constexpr float kFrenadaRival = 4.0f;

    // The road's centre line, in driving order; set by whoever builds the scene.
    std::vector<engine::Vec3> linea_central;
    bool circuito_cerrado = false;
    // Sideways grip the driver counts on, m/s², and its top speed, m/s. A car whose tyres it can
    // read sets the grip from their sideways stiffness at begin.
    static constexpr float kAceleracionLateralPorAgarre = 7.35f;
    float aceleracion_lateral = kAceleracionLateralPorAgarre;
    float velocidad_maxima = 70.0f;
    // Half the band round the wanted speed within which it keeps the accelerator as it is, m/s.
    static constexpr float kBandaAcelerador = 1.0f;
    // The sideways style on loose ground: at the turn-in of a bend (the road ahead turning by at
    // least `kGiroCruce` radians between two 15 m chords) taken above `kVelocidadCruce` m/s, it
    // lifts for `kDuracionCruce` seconds to swing the tail out, then holds the slide on the
    // throttle; at most once every `kPausaCruce` seconds. Held sideways, the car goes through loose
    // bends at `kAgarreCruzando` times the grip it counts on elsewhere.
    static constexpr float kVelocidadCruce = 31.0f;
    static constexpr float kGiroCruce = 0.04f;
    static constexpr float kDuracionCruce = 0.25f;
    static constexpr float kPausaCruce = 2.0f;
    static constexpr float kAgarreCruzando = 1.05f;

    // Lets go of the controls it holds, so the next race's autopilot can press them again.
    ~PilotoAutomatico() override;

    void OnBegin() override;
    void Tick() override;

    // Index of the centre-line point nearest to the car, searched on from the last one.
    int IndiceActual() const { return seguimiento_.Indice(); }
    // The speed the driver aims for when the road ahead bends by `giro` radians between two
    // 15 m chords.
    float VelocidadObjetivo(float giro) const;

  protected:
    // The speed it aims for through the bends ahead: by how sharply the road ahead bends.
    virtual float VelocidadCurvas(float velocidad) const;

  private:
    void AgarreSuperficie();
    // Loose ground on a stage, where it drives sideways.
    bool SueloSuelto() const;
    // The most speed that keeps clear of the computer cars in the car's path ahead.
    float VelocidadTrasRivales() const;
    void Seguir(const engine::Vec3& posicion);
    engine::Vec3 PuntoAdelante(float distancia) const;
    float CurvaAdelante(float distancia) const;
    void Pulsar(int puntero, engine::SceneObject* control, bool pulsar);
    void Pedales(float velocidad, float objetivo);
    // Whether the accelerator stays up this frame for a swing of the tail into a bend.
    bool Cruzar(float velocidad, float objetivo);
    void Direccion(float deseado);
    engine::SceneObject* ControlIzquierda() const;
    engine::SceneObject* ControlDerecha() const;

    engine::SceneObject* coche_ = nullptr;
    ControlCochePlayer* control_ = nullptr;
    const ParametrosCoche* parametros_ = nullptr;
    Controles* controles_ = nullptr;
    SeguimientoLinea seguimiento_{0};
    bool acelerando_ = false;
    bool frenando_ = false;
    float cruce_ = 0.0f;
    float pausa_cruce_ = 0.0f;
    engine::SceneObject* girando_ = nullptr;
    std::vector<const engine::SceneObject*> rivales_;
};

}  // namespace rally
