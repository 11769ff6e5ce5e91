#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class Material;
class Scene;
class SceneObject;
class Texture;
}  // namespace engine

namespace rally {

// Centres the rings of mountains and trees on the horizon on the terrain and dresses the
// mountains and the ground beyond the terrain in the textures of the scene's rally.
class ConfiguracionEntorno : public engine::SceneScript {
  public:
    // The scenes' terrains reach this far from their corner in x and z.
    static constexpr float kMitadTerrain = 500.0f;

    engine::SceneObject* fondo_montanas = nullptr;
    engine::SceneObject* fondo_arboles = nullptr;
    std::shared_ptr<engine::Material> material_fondo_montañas;
    std::vector<std::shared_ptr<const engine::Texture>> array_texturas_montañas;
    std::shared_ptr<engine::Material> material_base_extendida;
    std::vector<std::shared_ptr<const engine::Texture>> array_texturas_base_extendida;
    engine::SceneObject* terrain = nullptr;
    engine::Vec3 centro_terrain{0.0f};
    engine::Scene* escena = nullptr;

    void OnBegin() override;

    // The mountain texture of a rally's stage, or -1 for any other scene.
    static int TexturaMontanasDeEscena(std::string_view nombre_escena);
    // The ground texture beyond the terrain: 1 in Sweden, 0 elsewhere.
    static int TexturaBaseDeEscena(std::string_view nombre_escena);

  private:
    void PonerTextura(engine::Material* material,
                      const std::vector<std::shared_ptr<const engine::Texture>>& texturas,
                      int indice);
};

}  // namespace rally
