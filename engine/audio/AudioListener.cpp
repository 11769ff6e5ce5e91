/*
 * Keeps one process-wide volume from 0 to 1; a NaN or infinite value leaves the old volume in
 * place.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float g_volume = 1.0f;
}

float AudioListener::Volume() {
    return g_volume;
}

void AudioListener::SetVolume(float volume) {
    if (std::isfinite(volume)) {
        g_volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

}  // namespace engine
