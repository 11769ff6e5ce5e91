/*
 * Stores a picture as one flat byte array, four bytes a pixel and row after row, and converts
 * between those bytes and float colours from 0 to 1.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Larger than any GPU takes; a side outside 1 to this is brought inside with a warning.
constexpr int kMaxSide = 8192;

int Side(int value, const std::string& name) {
    const int side = std::clamp(value, 1, kMaxSide);
    if (side != value) {
        Log::Warning("texture '" + name + "': side " + std::to_string(value) + " out of range; " +
                     std::to_string(side) + " used");
    }
    return side;
}
// Adding a half rounds to the nearest byte instead of cutting down: 0.5 gives 127.5 + 0.5, so 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// Members are initialised in declaration order, so name_ must stay declared ahead of both sides:
// Side reads it for its warning.
Texture::Texture(std::string name, int width, int height, Color fill)
    : name_(std::move(name)), width_(Side(width, name_)), height_(Side(height, name_)) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = ToByte(fill.r);
        pixels_[i + 1] = ToByte(fill.g);
        pixels_[i + 2] = ToByte(fill.b);
        pixels_[i + 3] = ToByte(fill.a);
    }
}

// A write outside the picture is dropped and leaves the revision alone, so it causes no new
// upload.
void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[i] = ToByte(color.r);
    pixels_[i + 1] = ToByte(color.g);
    pixels_[i + 2] = ToByte(color.b);
    pixels_[i + 3] = ToByte(color.a);
    ++revision_;
}

// Unlike SetPixel, a position outside the picture is moved to the nearest edge pixel.
Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f,
            pixels_[i + 3] / 255.0f};
}

}  // namespace engine
