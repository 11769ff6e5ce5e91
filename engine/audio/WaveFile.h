#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Reads a RIFF wave file of 16-bit PCM samples (mono or stereo, plain or extensible format) into a
// clip named `name`; null for a file that cannot be read or holds anything else.
class WaveFile {
  public:
    static std::shared_ptr<AudioClip> Read(const std::filesystem::path& path, std::string name);
};

}  // namespace engine
