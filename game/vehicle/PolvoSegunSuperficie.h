#pragma once

#include "engine/core/SceneScript.h"
#include "game/state/Enumeraciones.h"

namespace engine {
class SceneObject;
}

namespace rally {

class EfectosCoche;

// Picks what the tyres throw up while the car's dust trail is shown: a dust cloud on dirt, a
// spray on snow, mud and water on a wet day (the scene's `ClimaEtapa`). Sits on the dust trail,
// whose groups it shows one at a time.
class PolvoSegunSuperficie : public engine::SceneScript {
  public:
    engine::SceneObject* polvo = nullptr;
    engine::SceneObject* nieve = nullptr;
    engine::SceneObject* barro = nullptr;

    void OnBegin() override;
    void Tick() override;

    // The group for `superficie`, on a wet day or not.
    engine::SceneObject* GrupoPara(TipoSuperficie superficie, bool mojado) const;

  private:
    void Mostrar(engine::SceneObject* grupo);

    EfectosCoche* efectos = nullptr;
    bool mojado = false;
    engine::SceneObject* mostrado = nullptr;
};

}  // namespace rally
