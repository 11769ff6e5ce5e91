/*
 * Writes one fixed look into the scene's render settings as the scene begins, then sets the light.
 */
#include "game/track/ConfiguracionRenderSetting.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"

namespace rally {

void ConfiguracionRenderSetting::OnBegin() {
    engine::SceneObject* objeto_luz = GetScene().Find(kLuz);
    // Stays null if the object or its light component is missing; the other settings are applied
    // all the same.
    luz = objeto_luz != nullptr ? objeto_luz->GetComponent<engine::Light>() : nullptr;
    engine::RenderSettings& ajustes = GetScene().System<engine::RenderSettings>();
    ajustes.SetFogMode(engine::FogMode::Exponential);
    ajustes.SetFogDensity(kDensidadNiebla);
    ajustes.SetFogDistances(kInicioNiebla, kFinNiebla);
    ajustes.SetFogColor(color_niebla_despejado);
    // The flag only switches the fog; its values are written either way.
    ajustes.SetFogEnabled(!desactivar_niebla);
    ajustes.SetSky(skybox_soleado);
    ajustes.SetAmbientColor(iluminacion_color_despejado);
    if (luz != nullptr) {
        luz->SetIntensity(intensidad_luz_despejado);
        luz->SetShadows(false);
    }
}

}  // namespace rally
