#pragma once

namespace engine {

// The global listener volume: 1 normal, 0 pauses all sound (positions hold until it returns).
class AudioListener {
  public:
    static float Volume();
    static void SetVolume(float volume);
};

}  // namespace engine
