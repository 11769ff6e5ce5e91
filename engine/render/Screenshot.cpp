/*
 * Holds an RGBA8 picture in memory, answers colour questions about it and moves it to and from
 * disk through stb. The constructor accepts a buffer of exactly width × height × 4 bytes or leaves
 * the picture empty, so the other methods can index the pixels once they have ruled out an empty
 * picture. Load sends its decoded bytes through that same constructor.
 */
#include "engine/render/Screenshot.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <algorithm>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

Screenshot::Screenshot(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(rgba)) {
    if (pixels_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
        Log::Error("screenshot: " + std::to_string(pixels_.size()) + " bytes do not make a " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " picture");
        width_ = height_ = 0;
        pixels_.clear();
    }
}

Color Screenshot::Pixel(int x, int y) const {
    if (Empty()) {
        return {};
    }
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Color Screenshot::Average(int x0, int y0, int x1, int y1) const {
    x0 = std::clamp(x0, 0, width_);
    x1 = std::clamp(x1, 0, width_);
    y0 = std::clamp(y0, 0, height_);
    y1 = std::clamp(y1, 0, height_);
    // A rectangle wholly outside the picture clamps to nothing and ends here, as does any
    // rectangle of an empty picture, so n below is never zero.
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    double sum[4] = {0, 0, 0, 0};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
            for (int c = 0; c < 4; ++c) {
                sum[c] += p[c];
            }
        }
    }
    // The 255 brings byte sums to 0..1 in the same division: two pixels of 255 and 0 give 255 / (2
    // × 255) = 0.5.
    const double n = static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0) * 255.0;
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
            static_cast<float>(sum[2] / n), static_cast<float>(sum[3] / n)};
}

bool Screenshot::Save(const std::filesystem::path& path) const {
    if (Empty()) {
        Log::Error("screenshot: nothing to save to " + path.string());
        return false;
    }
    // With an error code create_directories does not throw; a folder that could not be made shows
    // up as a failed write below.
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    if (stbi_write_png(path.string().c_str(), width_, height_, 4, pixels_.data(), width_ * 4) ==
        0) {
        Log::Error("screenshot: cannot write " + path.string());
        return false;
    }
    return true;
}

std::optional<Screenshot> Screenshot::Load(const std::filesystem::path& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // Asking for 4 channels makes stb expand the picture to RGBA, so the copy below takes 4 bytes
    // a pixel whatever `channels` says.
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        Log::Error("screenshot: cannot read " + path.string());
        return std::nullopt;
    }
    std::vector<std::uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return Screenshot(w, h, std::move(pixels));
}

}  // namespace engine
