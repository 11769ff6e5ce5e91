#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/SceneScript.h"
#include "game/replay/ArchivoFantasma.h"
#include "game/replay/MuestraCoche.h"
#include "game/replay/PistaReproducida.h"

namespace engine {
class SceneObject;
}

namespace rally {

class GrabadorCarrera;

// The ghost on a stage: the best saved run of the stage in the category (or the `--ghost`
// file's), driven by its samples on the race's own clock as a see-through copy of the
// player's car with no collider, so it passes through the player. The pause menu's setting
// ("Fantasma" in the save, 1 shown, 0 hidden) switches it off.
class CocheFantasma : public engine::SceneScript {
  public:
    static constexpr std::string_view kClave = "Fantasma";
    static constexpr float kOpacidad = 0.5f;

    // Set by the race wiring.
    GrabadorCarrera* grabador = nullptr;
    // The pause menu's marks: 0 shown, 1 hidden.
    std::array<engine::SceneObject*, 2> marcas{};

    void OnBegin() override;
    void LateTick() override;

    void SetVisible(bool visible);
    bool Visible() const { return visible_; }
    // The ghost raced on this stage, if any.
    const ArchivoFantasma* Fantasma() const { return fantasma_ ? &*fantasma_ : nullptr; }
    engine::SceneObject* Modelo() const { return raiz_; }

  private:
    void Construir(const engine::SceneObject& coche);
    void Colocar(const MuestraCoche& muestra);
    void Aplicar();

    std::optional<ArchivoFantasma> fantasma_;
    PistaReproducida pista_;
    engine::SceneObject* raiz_ = nullptr;
    std::array<engine::SceneObject*, MuestraCoche::kRuedas> ruedas_{};
    bool visible_ = true;
};

}  // namespace rally
