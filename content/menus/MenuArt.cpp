#include "content/menus/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Texture.h"

namespace content {
namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 176;

// Blends linearly, with t = 0 giving a and t = 1 giving b. Alpha is always 1, whatever the inputs
// hold.
engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

std::shared_ptr<const engine::Texture> Paint(const engine::Color& from, const engine::Color& to) {
    auto texture = std::make_shared<engine::Texture>("TarjetaMenu", kWidth, kHeight);
    texture->SetRepeat(false);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float u = static_cast<float>(x) / kWidth;
            const float v = static_cast<float>(y) / kHeight;
            engine::Color c = Mix(from, to, std::clamp(0.6f * u + 0.4f * v, 0.0f, 1.0f));
            // Two stripes running up to the right, brighter at the card's right end.
            const float diagonal = u * 1.4f - v;
            // On the top row, v = 0, the wide stripe covers u from about 0.36 to 0.43 and the thin
            // one from 0.50 to 0.53.
            const bool stripe =
                std::abs(diagonal - 0.55f) < 0.05f || std::abs(diagonal - 0.72f) < 0.02f;
            if (stripe) {
                c = Mix(c, {1.0f, 1.0f, 1.0f, 1.0f}, 0.18f + 0.2f * u);
            }
            // Darker towards the bottom, where the captions sit.
            const float shade = 1.0f - 0.45f * v * v;
            texture->SetPixel(x, y, {c.r * shade, c.g * shade, c.b * shade, 1.0f});
        }
    }
    return texture;
}

}  // namespace

std::shared_ptr<const engine::Texture> CardTexture(const engine::Color& from,
                                                   const engine::Color& to) {
    using Key = std::tuple<float, float, float, float, float, float>;
    // Shared while a screen shows it, painted again for the next screen once none does.
    static std::map<Key, std::weak_ptr<const engine::Texture>> made;
    const Key key{from.r, from.g, from.b, to.r, to.g, to.b};
    std::shared_ptr<const engine::Texture> texture = made[key].lock();
    if (!texture) {
        texture = Paint(from, to);
        made[key] = texture;
    }
    return texture;
}

}  // namespace content
