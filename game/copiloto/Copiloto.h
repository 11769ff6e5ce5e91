#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"
#include "game/copiloto/NotaCopiloto.h"
#include "game/track/SeguimientoLinea.h"

namespace engine {
class SceneObject;
}

namespace rally {

class ControlCochePlayer;
class GUICarrera;
class TiraNotas;
class VozCopiloto;

// The co-driver of a championship stage: reads the stage's notes out in order, each early enough
// that the driver has heard it before braking for it. A call is given once the car is no more
// than kAviso seconds (at its speed) plus the time to say it, and whatever the voice still has
// to say, from the point where it would start braking for the call at kFrenada; calls joined by
// "and" or "into" are said as one, given early enough for the last of them. Each call shows on the
// strip from then until the car has passed it. The co-driver starts with the countdown, once the
// stage's opening message is down.
class Copiloto : public engine::SceneScript {
  public:
    static constexpr float kAviso = 2.5f;
    static constexpr float kFrenada = 6.0f;
    // Sideways grip the co-driver reckons a bend's speed with, m/s².
    static constexpr float kAgarre = 7.35f;
    // A car standing at the start is reckoned at this speed, m/s.
    static constexpr float kVelocidadMinima = 12.0f;
    // The pause menu's setting, kept under kClaveModo: voice and strip, strip only, nothing.
    static constexpr std::string_view kClaveModo = "Copiloto";
    enum Modo { kVozEIconos = 0, kSoloIconos = 1, kApagado = 2 };

    // One call given: its index in `notas`, the game time its words start and the time the car
    // reached its bend (-1 until then).
    struct Aviso {
        int nota = 0;
        float inicio_voz = 0.0f;
        float llegada = -1.0f;
    };

    // Set by whoever builds the scene: the notes, and the centre line with each point's
    // distance along the road.
    std::vector<NotaCopiloto> notas;
    std::vector<engine::Vec3> linea_central;
    std::vector<float> distancias;
    VozCopiloto* voz = nullptr;
    TiraNotas* tira = nullptr;
    // The pause menu's check marks of the three settings.
    std::array<engine::SceneObject*, 3> marcas{};

    void OnBegin() override;
    void Tick() override;

    int GetModo() const { return modo_; }
    // Applies and keeps a setting (kVozEIconos, kSoloIconos or kApagado).
    void SetModo(int modo);
    // Where the car is, metres along the road.
    float Recorrido() const { return recorrido_; }
    const std::vector<Aviso>& Avisos() const { return avisos_; }
    // The calls given so far, for a driver who listens (PilotoNotas).
    int Dadas() const { return siguiente_; }

  private:
    void Aplicar(int modo);
    void Seguir();
    // Whether the call `primera`, and those joined to it, must be given now.
    bool Toca(int primera, float v) const;
    void Dar();
    void Llegadas();
    void ActualizarTira();

    engine::SceneObject* coche_ = nullptr;
    const ControlCochePlayer* control_ = nullptr;
    const GUICarrera* gui_ = nullptr;
    SeguimientoLinea seguimiento_;
    float recorrido_ = 0.0f;
    int siguiente_ = 0;
    int primera_en_tira_ = 0;
    // The calls the strip shows now, first and one past the last.
    std::pair<int, int> tira_mostrada_{-1, -1};
    int modo_ = kVozEIconos;
    std::vector<Aviso> avisos_;
};

}  // namespace rally
