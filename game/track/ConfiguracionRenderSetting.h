#pragma once

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"
#include "engine/render/RenderSettings.h"

namespace engine {
class Light;
}

namespace rally {

// Sets the air and light of a clear day when the scene begins: fog, sky, ambient light and the
// sun of the object named "Luz_1".
class ConfiguracionRenderSetting : public engine::SceneScript {
  public:
    static constexpr const char* kLuz = "Luz_1";
    static constexpr float kDensidadNiebla = 0.001f;
    static constexpr float kInicioNiebla = 500.0f;
    static constexpr float kFinNiebla = 1000.0f;

    engine::Color iluminacion_color_despejado{0.4f, 0.42f, 0.46f, 1.0f};
    engine::Color color_niebla_despejado{0.6f, 0.65f, 0.7f, 1.0f};
    float intensidad_luz_despejado = 1.0f;
    bool desactivar_niebla = false;
    engine::RenderSettings::Sky skybox_soleado;
    engine::Light* luz = nullptr;

    void OnBegin() override;
};

}  // namespace rally
