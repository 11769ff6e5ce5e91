#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

// The weather of a race scene, for the effects that depend on it: on a wet day the tyres throw
// up mud and water instead of dust. Set by the scene on the object "Clima".
class ClimaEtapa : public engine::SceneScript {
  public:
    static constexpr const char* kNombreObjeto = "Clima";

    bool mojado = false;
};

}  // namespace rally
