/*
 * Holds the one device that sound goes to, which is never null: a silent one serves at first and
 * whenever null is installed.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/SilentAudioDevice.h"

namespace engine {
namespace {
std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}
}  // namespace

AudioDevice& AudioDevice::Active() {
    return *Slot();
}

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    // The previous device is destroyed here, so references from Active must not be kept across an
    // Install.
    Slot() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
