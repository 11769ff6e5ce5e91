#pragma once

#include <memory>

namespace engine {

class SceneObject;

// Where sound goes. The host updates the active device once a frame; it reads every
// AudioSource and reports their playback back. Without a sound card the silent device keeps
// the same playback positions without making a sound.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // `dt` is real (unscaled) time since the last update; `listener` is where the ears are
    // (null: the origin).
    virtual void Update(float dt, const SceneObject* listener) = 0;
    virtual const char* Name() const = 0;

    static AudioDevice& Active();
    static void Install(std::unique_ptr<AudioDevice> device);
};

}  // namespace engine
