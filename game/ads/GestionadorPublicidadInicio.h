#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class ObjectTemplate;
}

namespace rally {

// Creates the advertising objects from their two templates when its scene loads: "AdVideo" and
// the run's "AdManager".
class GestionadorPublicidadInicio : public engine::SceneScript {
  public:
    static constexpr const char* kNombreAdVideo = "AdVideo";
    static constexpr const char* kNombreAdManager = "AdManager";

    const engine::ObjectTemplate* ad_video = nullptr;
    const engine::ObjectTemplate* ad_manager = nullptr;

    void OnCreate() override;
};

}  // namespace rally
