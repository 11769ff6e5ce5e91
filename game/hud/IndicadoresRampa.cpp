/*
 * Derives the texture offset from total game time on each tick, not from summed frame steps.
 */
#include "game/hud/IndicadoresRampa.h"

#include "engine/core/Clock.h"
#include "engine/render/Material.h"

namespace rally {

void IndicadoresRampa::Tick() {
    offset = Time().Time() * scrollSpeed;
    if (mat != nullptr) {
        mat->SetTextureOffset({0.0f, -offset});
    }
}

}  // namespace rally
