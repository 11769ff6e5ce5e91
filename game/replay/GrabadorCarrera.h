#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/SceneScript.h"
#include "game/replay/ArchivoFantasma.h"
#include "game/replay/CarreraGrabada.h"
#include "game/replay/MuestraCoche.h"
#include "game/replay/PistaGrabada.h"

namespace engine {
class RigidBody;
class SceneObject;
class WheelCollider;
}  // namespace engine

namespace rally {

class ControlCochePlayer;
class GameLogic;
class RPM;

// Records the race on "GameLogic" from the release of the cars to the finish: the player's
// car and, in rally-cross, every computer car, 30 samples a second, each sample the pose
// between the two frames around its instant. It reads the drawn cars only, so a replay or a
// ghost never depends on the physics giving the same motion twice. When the race ends the
// run is kept for the result screens (UltimaCarrera), which store it as a ghost and replay it.
class GrabadorCarrera : public engine::SceneScript {
  public:
    static constexpr int kCochesIA = 9;
    // Room reserved at the start; a longer race still records, growing its buffers.
    static constexpr float kSegundosReservados = 600.0f;

    // Set by the race wiring.
    GameLogic* script_game_logic = nullptr;
    // The split times the run passed, in order (set by the split points).
    std::array<float, ArchivoFantasma::kParciales> parciales{};

    void OnBegin() override;
    void LateTick() override;

    int Coches() const { return static_cast<int>(coches_.size()); }
    const PistaGrabada& Pista(int coche) const { return coches_[coche].pista; }
    // The last sample taken of a car, before quantisation.
    const MuestraCoche& UltimaMuestra(int coche) const { return coches_[coche].ultima; }
    // Seconds since the release of the cars; 0 before it.
    double TiempoCarrera() const;

    static const CarreraGrabada& UltimaCarrera() { return ultima_carrera; }

  private:
    struct Coche {
        engine::SceneObject* objeto = nullptr;
        engine::RigidBody* cuerpo = nullptr;
        engine::WheelCollider* direccion = nullptr;
        std::array<engine::SceneObject*, MuestraCoche::kRuedas> giros{};
        ControlCochePlayer* control = nullptr;
        RPM* rpm = nullptr;
        PistaGrabada pista;
        MuestraCoche anterior;
        MuestraCoche ultima;
    };

    void AnadirCoche(engine::SceneObject* objeto);
    MuestraCoche Medir(const Coche& coche) const;
    void Muestrear(double ahora);
    void Guardar();

    inline static CarreraGrabada ultima_carrera;

    std::vector<Coche> coches_;
    bool grabando_ = false;
    bool guardada_ = false;
    double inicio_ = 0.0;
    double tiempo_anterior_ = 0.0;
    int siguiente_ = 0;
};

}  // namespace rally
