/*
 * Moves each playing source's position on by frame time times pitch and reports it back, so sounds
 * end or loop on schedule with no output.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void SilentAudioDevice::Update(float dt, const SceneObject* /*listener*/) {
    const bool paused = AudioListener::Volume() <= 0.0f;
    for (AudioSource* source : AudioSource::All()) {
        // Both results are dropped, and before the skip below, so this happens for stopped and
        // paused sources too.
        source->TakeOneShots();
        source->TakeSeek();
        if (!source->IsPlaying() || source->Clip() == nullptr || paused) {
            continue;
        }
        const float length = source->ClipLength();
        float time = source->Time() + dt * source->Pitch();
        bool playing = true;
        if (time >= length) {
            if (source->Loop() && length > 0.0f) {
                // Keeps the overshoot: a 2 s loop at 4.5 s resumes at 0.5 s.
                time = std::fmod(time, length);
            } else {
                time = 0.0f;
                playing = false;
            }
        }
        source->ReportPlayback(time, playing);
    }
}

}  // namespace engine
