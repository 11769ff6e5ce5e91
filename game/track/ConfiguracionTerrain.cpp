/*
 * Hands this script's drawing values to the scene's terrain renderer once, as the scene begins.
 */
#include "game/track/ConfiguracionTerrain.h"

#include "engine/core/Scene.h"
#include "engine/render/TerrainRenderer.h"

namespace rally {

void ConfiguracionTerrain::OnBegin() {
    engine::TerrainRenderer* terrain = GetScene().FindScript<engine::TerrainRenderer>();
    // A scene with no terrain renderer is left as it is.
    if (terrain == nullptr) {
        return;
    }
    terrain->SetPixelError(pixel_error);
    terrain->SetDetailDistance(distancia_detalles);
    terrain->SetDetailDensity(densidad_detalles);
    terrain->SetBaseMapDistance(base_map_distance);
    terrain->SetGrassWaving(0.0f, 0.0f, 0.0f);
}

}  // namespace rally
