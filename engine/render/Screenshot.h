#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A picture of the window: RGBA8, row 0 at the top. Saved and read as PNG.
class Screenshot {
  public:
    Screenshot() = default;
    Screenshot(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    bool Empty() const { return pixels_.empty(); }
    // The pixel at column x and row y from the top; outside the picture the nearest edge.
    Color Pixel(int x, int y) const;
    // The mean colour of a rectangle (columns x0 to x1 - 1, rows y0 to y1 - 1 from the top).
    Color Average(int x0, int y0, int x1, int y1) const;

    // Writes a PNG; false with a logged reason when it cannot. Missing folders are created.
    bool Save(const std::filesystem::path& path) const;
    static std::optional<Screenshot> Load(const std::filesystem::path& path);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
