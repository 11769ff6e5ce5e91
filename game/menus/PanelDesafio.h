#pragma once

#include <array>
#include <memory>

#include "engine/core/SceneScript.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace rally {

// One rally-cross event on the selection screen: its background and its three star slots.
class PanelDesafio : public engine::SceneScript {
  public:
    // Set in the scene: the star slots, left to right.
    std::array<engine::Image*, 3> estrellas{};

    const std::array<engine::Image*, 3>& GetEstrellasDesafio() const { return estrellas; }
    // The picture of the panel's own background image.
    void SetFondo(std::shared_ptr<const engine::Texture> fondo);
};

}  // namespace rally
