/*
 * Reads a whole WAV file into memory and turns its 16-bit mono or stereo PCM samples into an
 * AudioClip. The chunk walk keeps the format it finds and returns at the first data chunk; a file
 * that cannot be opened, parsed or played gives null.
 */
#include "engine/audio/WaveFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

std::uint32_t U32(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t v = 0;
    // Copied because the offset may be unaligned. The file's numbers are little-endian and are
    // taken in the host's byte order; the caller checks the range.
    std::memcpy(&v, &bytes[at], 4);
    return v;
}

std::uint16_t U16(const std::vector<char>& bytes, std::size_t at) {
    std::uint16_t v = 0;
    std::memcpy(&v, &bytes[at], 2);
    return v;
}

}  // namespace

std::shared_ptr<AudioClip> WaveFile::Read(const std::filesystem::path& path, std::string name) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return nullptr;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return nullptr;
    }
    int channels = 0;
    int rate = 0;
    int bits = 0;
    // Walk the chunks: the format first, then the samples (a streamed file may give the data
    // chunk a length past the file's end).
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
            // Plain PCM, or the extensible form whose sub-format is PCM.
            const std::uint16_t format = U16(bytes, body);
            // The extensible form keeps its real format code 24 bytes into the chunk, hence the 26
            // bytes required.
            const bool extensible = format == 0xFFFE && size >= 40 && body + 26 <= bytes.size();
            if (format != 1 && !(extensible && U16(bytes, body + 24) == 1)) {
                return nullptr;
            }
            channels = U16(bytes, body + 2);
            rate = static_cast<int>(U32(bytes, body + 4));
            bits = U16(bytes, body + 14);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // Also rejects data that comes before any format chunk, since bits is then still 0.
            if (bits != 16 || (channels != 1 && channels != 2) || rate <= 0) {
                return nullptr;
            }
            // Cuts an overlong length at the file's end; an odd last byte is dropped, so 7 bytes
            // give 3 samples.
            const std::size_t end = std::min<std::size_t>(bytes.size(), body + size);
            std::vector<std::int16_t> samples((end - body) / 2);
            std::memcpy(samples.data(), &bytes[body], samples.size() * 2);
            return std::make_shared<AudioClip>(std::move(name), std::move(samples), rate, channels);
        }
        // Chunks are padded to even length: a size of 5 advances by 6.
        at = body + size + (size & 1u);
    }
    return nullptr;
}

}  // namespace engine
