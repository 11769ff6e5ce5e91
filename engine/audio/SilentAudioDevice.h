#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays nothing but moves every source's playback position as a real device would.
class SilentAudioDevice : public AudioDevice {
  public:
    void Update(float dt, const SceneObject* listener) override;
    const char* Name() const override { return "silent"; }
};

}  // namespace engine
