/*
 * Keeps non-finite values out of the alpha cutoff and hands out increasing material ids.
 */
#include "engine/render/Material.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Material::SetAlphaCutoff(float cutoff) {
    if (!std::isfinite(cutoff)) {
        Log::Warning("material: alpha cutoff is not a number; kept at " +
                     std::to_string(alpha_cutoff_));
        return;
    }
    alpha_cutoff_ = math::Clamp01(cutoff);
}

unsigned Material::NextId() {
    // Raised before it is returned, so the first id is 1.
    static unsigned next = 0;
    return ++next;
}

}  // namespace engine
