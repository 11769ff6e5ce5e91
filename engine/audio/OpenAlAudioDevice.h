#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Sound through OpenAL Soft: every AudioSource with a clip gets a voice of its own (a one-shot
// gets a voice of its own too, so it never cuts what its source plays), placed at its object for
// 3D sources with the listener at the listener object, and the global listener volume on top
// (0 pauses every voice; the positions hold until the volume comes back).
class OpenAlAudioDevice : public AudioDevice {
  public:
    // Opens the system's default output, or the named one; null, with one logged line, when no
    // device can be opened (the game then runs silently).
    static std::unique_ptr<OpenAlAudioDevice> Open(const char* device_name = nullptr);
    // A device that plays into memory instead of a sound card: the mix is made only when
    // Render asks for it, so a test hears exactly what a player would. Null, with one logged
    // line, where OpenAL has no loopback.
    static std::unique_ptr<OpenAlAudioDevice> OpenLoopback(int sample_rate);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    void Update(float dt, const SceneObject* listener) override;
    const char* Name() const override;
    // Voices in use (a source's own and its one-shots).
    int VoiceCount() const;
    // The next `frames` frames of a loopback device's mix, stereo, interleaved, in [-1, 1].
    // Empty for a device that plays to a sound card.
    std::vector<float> Render(int frames);

  private:
    struct Impl;
    explicit OpenAlAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
