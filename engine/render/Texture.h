#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/GpuSlot.h"

namespace engine {

// An RGBA8 picture held in memory; the renderer uploads it on first use and again whenever its
// revision changes. Row 0 is the top of the picture: texture coordinate (0, 0) is its top-left
// corner.
class Texture {
  public:
    Texture(std::string name, int width, int height, Color fill = {1, 1, 1, 1});

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::vector<std::uint8_t>& MutablePixels() {
        ++revision_;
        return pixels_;
    }
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    unsigned Revision() const { return revision_; }
    bool Repeat() const { return repeat_; }
    void SetRepeat(bool repeat) {
        repeat_ = repeat;
        ++revision_;
    }

    // The renderer's copy of the picture.
    GpuSlot& Gpu() const { return gpu_; }

  private:
    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    unsigned revision_ = 1;
    bool repeat_ = true;
    mutable GpuSlot gpu_;
};

}  // namespace engine
