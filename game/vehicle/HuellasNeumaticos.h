#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class SceneObject;
class TrailRenderer;
}  // namespace engine

namespace rally {

// Marks that the tyres leave on the ground and that stay a while after the car has gone: black
// streaks of a slide on asphalt, ruts on gravel and snow. The marks are laid while `emisor` (the
// effect that the surface effects show and hide) is shown. Hiding that effect clears whatever it
// drew, so the marks are drawn here instead, by sets of trails (one trail a wheel) that take
// turns: each new stretch of marks starts a fresh set and leaves the last ones to fade.
class HuellasNeumaticos : public engine::SceneScript {
  public:
    // Metres a car can cover in one frame; a longer step is a jump.
    static constexpr float kSaltoMaximo = 8.0f;

    engine::SceneObject* emisor = nullptr;
    std::vector<std::vector<engine::TrailRenderer*>> juegos;

    void OnBegin() override;
    void Tick() override;

    bool GetMarcando() const { return marcando; }

  private:
    void Emitir(bool emitir);

    bool marcando = false;
    std::size_t juego_actual = 0;
    engine::Vec3 ultima_posicion{0.0f};
};

}  // namespace rally
