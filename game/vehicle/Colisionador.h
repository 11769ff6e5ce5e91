#pragma once

#include <string>

#include "engine/core/SceneScript.h"

namespace rally {

class ControlSonidosPlayer;

// Hard hits and contacts with computer cars of the player's car: the impact sound on hard hits
// and, for one second after touching a computer car, which car it was, so that car's driver can
// lose drive and grip for that second. At most one of each is reported per second.
class Colisionador : public engine::SceneScript {
  public:
    static constexpr const char* kSinTag = "null";
    static constexpr float kVelocidadImpactoFuerte = 20.0f;  // m/s
    static constexpr float kDuracionImpacto = 1.0f;          // seconds

    bool impactando_con_ia = false;
    bool impactando_con_objeto = false;
    std::string tag_player_ia;
    // Template value.
    ControlSonidosPlayer* script_control_sonidos_player = nullptr;

    void OnImpact(const engine::Impact& impact) override;

    bool GetImpactando() const { return impactando_con_ia; }
    const std::string& GetTagPlayerIAImpacto() const { return tag_player_ia; }

  private:
    engine::TimedSequence ImpactoConIA(std::string tag, float velocidad_relativa);
    engine::TimedSequence ImpactoConObjeto(float velocidad_relativa);
    void Sonar(float velocidad_relativa);
};

}  // namespace rally
