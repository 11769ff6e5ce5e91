#pragma once

#include <memory>
#include <vector>

#include "engine/core/SceneScript.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace rally {

// A pair of roadside banners made a little different from every other pair when the scene
// loads: each turned by its own few degrees, stood on the ground under it and given its own
// look.
class Banderola : public engine::SceneScript {
  public:
    // Headings vary by a whole number of degrees from -30 to 29.
    static constexpr int kGiroMinimo = -30;
    static constexpr int kGiroMaximo = 30;

    engine::SceneObject* banderola_0 = nullptr;
    engine::SceneObject* banderola_1 = nullptr;
    std::vector<std::shared_ptr<engine::Material>> array_materiales;

    void OnCreate() override;
    // Stands each banner with its centre half its height above the ground or road below; over
    // a snow road or nothing at all it keeps its height.
    void AjustarASuelo();
    void AplicarMaterial();

  private:
    void Ajustar(engine::SceneObject& banderola);
    void Aplicar(engine::SceneObject& banderola);
};

}  // namespace rally
