#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class ParticleSystem;
}

namespace rally {

// Sparks where the car's body strikes something hard enough: a burst from the contact point, more
// sparks for a harder knock. Sits on the car beside its collision monitor.
class ChispasImpacto : public engine::SceneScript {
  public:
    static constexpr float kVelocidadMinima = 4.0f;  // m/s at the contact
    static constexpr int kChispasPorMetroSegundo = 3;
    static constexpr int kChispasMaximas = 60;

    engine::ParticleSystem* chispas = nullptr;

    void OnImpact(const engine::Impact& impact) override;
};

}  // namespace rally
