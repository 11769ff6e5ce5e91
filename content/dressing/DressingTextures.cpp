/*
 * Computes its pictures from fixed-seed noise and a few colours, so a repainted picture comes out
 * the same as before. A public method hands its own static slot to Once, which returns the living
 * texture or runs Paint; Paint calls the method's painter for each pixel centre, and the painter
 * builds the colour from TileNoise, Fractal, Mix and Shade. The slots are the only changing state
 * and have no lock, so calls must not overlap between threads. Noise periods are whole numbers,
 * which lets the noise join at the picture's edges.
 */
#include "content/dressing/DressingTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace content {
namespace {

using engine::Color;
using Painter = std::function<Color(float u, float v)>;

// Value noise on a lattice of `period` cells that wraps, so pictures built from it tile.
float LatticeValue(int x, int z, int period, std::uint32_t seed) {
    // The second remainder is for negative numbers, where % gives a negative result: with a period
    // of 4, x = -1 becomes 3 and x = 4 becomes 0. The period must be above 0.
    const auto wx = static_cast<std::uint32_t>(((x % period) + period) % period);
    const auto wz = static_cast<std::uint32_t>(((z % period) + period) % period);
    std::uint32_t h = wx * 374761393u + wz * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float TileNoise(float u, float v, int period, std::uint32_t seed) {
    const float x = u * static_cast<float>(period);
    const float z = v * static_cast<float>(period);
    const int ix = static_cast<int>(std::floor(x));
    const int iz = static_cast<int>(std::floor(z));
    float tx = x - static_cast<float>(ix);
    float tz = z - static_cast<float>(iz);
    // Smoothstep flattens the blend at both ends of a cell, so no creases show along the lattice
    // lines; a fraction of 0.25 becomes 0.0625 * 2.5 = 0.156.
    tx = tx * tx * (3.0f - 2.0f * tx);
    tz = tz * tz * (3.0f - 2.0f * tz);
    const float a = LatticeValue(ix, iz, period, seed);
    const float b = LatticeValue(ix + 1, iz, period, seed);
    const float c = LatticeValue(ix, iz + 1, period, seed);
    const float d = LatticeValue(ix + 1, iz + 1, period, seed);
    return engine::math::Lerp(engine::math::Lerp(a, b, tx), engine::math::Lerp(c, d, tx), tz);
}

// Octaves of tiling noise, 0 to 1.
float Fractal(float u, float v, int period, int octaves, std::uint32_t seed) {
    // With three octaves the weights are 0.5, 0.25 and 0.125, so total is 0.875 and dividing by it
    // brings the sum back to 0 to 1. At least one octave is needed, or the result would be 0 / 0.
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Doubling the period keeps it whole, so each octave still wraps at the picture's edge;
        // the changed seed stops the octaves from repeating one another's lattice.
        sum += weight * TileNoise(u, v, period << o, seed + static_cast<std::uint32_t>(o));
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

// t is clamped here so that callers may overshoot, as Speckled does with up to 1.3. Alpha is
// blended along with the colour.
Color Mix(const Color& a, const Color& b, float t) {
    t = engine::math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Shade(const Color& c, float f) {
    return {engine::math::Clamp01(c.r * f), engine::math::Clamp01(c.g * f),
            engine::math::Clamp01(c.b * f), c.a};
}

std::shared_ptr<const engine::Texture> Paint(const std::string& name, int width, int height,
                                             const Painter& painter, bool repeat = true) {
    auto texture = std::make_shared<engine::Texture>(name, width, height);
    texture->SetRepeat(repeat);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1: at width 128 they
            // run from 0.0039 to 0.9961, so the first and last columns differ and a repeat shows
            // no doubled column.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            texture->SetPixel(x, y, painter(u, v));
        }
    }
    return texture;
}

// Shared while a scene shows them: every part of a scene, and the next scene when it comes
// before this one has gone, draws the same picture; once no scene shows it, it goes, and the next
// scene that wants it paints it again.
template <class Make>
std::shared_ptr<const engine::Texture> Once(std::weak_ptr<const engine::Texture>& slot, Make make) {
    // lock() gives an owning pointer or null in one step, so the texture can't go away between the
    // test and the return.
    std::shared_ptr<const engine::Texture> texture = slot.lock();
    if (!texture) {
        texture = make();
        slot = texture;
    }
    return texture;
}

// Speckled ground: a base colour broken by two scales of noise and small specks.
Color Speckled(float u, float v, const Color& base, const Color& speck, std::uint32_t seed,
               float speck_share) {
    const float broad = Fractal(u, v, 4, 3, seed);
    const float fine = TileNoise(u, v, 64, seed + 11);
    Color c = Shade(base, 0.82f + 0.36f * broad);
    // speck_share is a share of the noise's range, not of the area, and must be above 0. With 0.2,
    // a fine value of 0.9 gives a blend of 0.1 / 0.2 + 0.3 = 0.8, and from 0.94 up the speck
    // colour is pure; the added 0.3 gives specks a visible edge.
    if (fine > 1.0f - speck_share) {
        c = Mix(c, speck, (fine - (1.0f - speck_share)) / speck_share + 0.3f);
    }
    return c;
}

// The height of a ridge line (0 bottom to 1 top of the picture) at u round the horizon.
float Ridge(float u, std::uint32_t seed, float base, float height, float roughness) {
    // A three-cell swell gives the main peaks and a finer twelve-cell noise the jagged edge. v is
    // held fixed, so the line depends on u alone and closes when u goes round. It can rise to base
    // + height * (0.65 + roughness): for the tallest look that is 0.15 + 0.7 * 1.15 = 0.955, still
    // inside the picture.
    return base + height * (0.65f * Fractal(u, 0.5f, 3, 1, seed) +
                            roughness * Fractal(u, 0.37f, 12, 3, seed + 5));
}

Color MountainPixel(float u, float v, const Color& near, const Color& far, const Color& cap,
                    std::uint32_t seed, float height, float roughness) {
    // v = 0 is the top row of the picture.
    const float up = 1.0f - v;
    // The far range has its own seed and a higher base, 0.3 against 0.15, so it can show above the
    // near one where that dips. u + 0.31 may pass 1, which the lattice wrap allows.
    const float back = Ridge(u + 0.31f, seed + 40, 0.3f, height * 0.8f, roughness);
    const float front = Ridge(u, seed, 0.15f, height, roughness);
    if (up <= front) {
        const float shade = 0.85f + 0.3f * Fractal(u, v, 16, 2, seed + 9);
        Color c = Shade(near, shade);
        // Snow lies on the top 0.06 of the ridge and only where the ridge is higher than 0.55: at
        // front = 0.7 it covers heights above 0.64. A cap with alpha 0 means no snow.
        if (cap.a > 0.0f && up > front - 0.06f && front > 0.55f) {
            c = Mix(c, cap, 0.8f);
        }
        return c;
    }
    if (up <= back) {
        Color c = Mix(far, near, 0.25f);
        if (cap.a > 0.0f && up > back - 0.05f && back > 0.5f) {
            c = Mix(c, cap, 0.6f);
        }
        return c;
    }
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace

std::shared_ptr<const engine::Texture> DressingTextures::Gravel() {
    static std::weak_ptr<const engine::Texture> t;
    return Once(t, [] {
        return Paint("gravel", 128, 128, [](float u, float v) {
            Color c = Speckled(u, v, {0.6f, 0.52f, 0.41f, 1}, {0.68f, 0.62f, 0.54f, 1}, 3, 0.2f);
            // Fine grit: small stones a few pixels across.
            const float grit = TileNoise(u, v, 128, 31);
            c = Shade(c, 0.9f + 0.2f * grit);
            // Darker wheel tracks along the road.
            const float track = std::min(std::abs(u - 0.28f), std::abs(u - 0.72f));
            // The strips cover u from 0.21 to 0.35 and from 0.65 to 0.79 at every v, so they run
            // on unbroken between repeats.
            return track < 0.07f ? Shade(c, 0.85f) : c;
        });
    });
}

std::shared_ptr<const engine::Texture> DressingTextures::Asphalt() {
    static std::weak_ptr<const engine::Texture> t;
    return Once(t, [] {
        return Paint("asphalt", 128, 128, [](float u, float v) {
            Color c = Speckled(u, v, {0.4f, 0.4f, 0.42f, 1}, {0.55f, 0.55f, 0.56f, 1}, 5, 0.15f);
            const Color paint{0.93f, 0.93f, 0.9f, 1};
            const bool edge = (u > 0.04f && u < 0.075f) || (u > 0.925f && u < 0.96f);
            // Only the first half of v is painted, so repeating the picture along the road gives
            // dashes and gaps of equal length.
            const bool centre = std::abs(u - 0.5f) < 0.018f && v < 0.5f;
            return edge || centre ? paint : c;
        });
    });
}

std::shared_ptr<const engine::Texture> DressingTextures::Snow() {
    static std::weak_ptr<const engine::Texture> t;
    return Once(t, [] {
        return Paint("snow", 128, 128, [](float u, float v) {
            return Speckled(u, v, {0.9f, 0.93f, 0.98f, 1}, {0.78f, 0.84f, 0.94f, 1}, 7, 0.2f);
        });
    });
}

std::shared_ptr<const engine::Texture> DressingTextures::SnowRoad() {
    static std::weak_ptr<const engine::Texture> t;
    return Once(t, [] {
        return Paint("snow road", 128, 128, [](float u, float v) {
            Color c = Speckled(u, v, {0.86f, 0.88f, 0.92f, 1}, {0.7f, 0.74f, 0.8f, 1}, 8, 0.2f);
            const float rut = std::min(std::abs(u - 0.3f), std::abs(u - 0.7f));
            return rut < 0.06f ? Mix(c, {0.62f, 0.62f, 0.64f, 1}, 0.5f) : c;
        });
    });
}

std::shared_ptr<const engine::Texture> DressingTextures::Dirt() {
    static std::weak_ptr<const engine::Texture> t;
    return Once(t, [] {
        return Paint("dirt", 128, 128, [](float u, float v) {
            return Speckled(u, v, {0.64f, 0.38f, 0.22f, 1}, {0.5f, 0.3f, 0.18f, 1}, 9, 0.2f);
        });
    });
}

std::shared_ptr<const engine::Texture> DressingTextures::Grass() {
    static std::weak_ptr<const engine::Texture> t;
    return Once(t, [] {
        return Paint("grass", 128, 128, [](float u, float v) {
            return Speckled(u, v, {0.36f, 0.56f, 0.22f, 1}, {0.5f, 0.66f, 0.28f, 1}, 13, 0.3f);
        });
    });
}

std::shared_ptr<const engine::Texture> DressingTextures::DryGrass() {
    static std::weak_ptr<const engine::Texture> t;
    return Once(t, [] {
        return Paint("dry grass", 128, 128, [](float u, float v) {
            return Speckled(u, v, {0.62f, 0.58f, 0.32f, 1}, {0.5f, 0.5f, 0.26f, 1}, 17, 0.3f);
        });
    });
}

std::shared_ptr<const engine::Texture> DressingTextures::Sand() {
    static std::weak_ptr<const engine::Texture> t;
    return Once(t, [] {
        return Paint("sand", 128, 128, [](float u, float v) {
            return Speckled(u, v, {0.84f, 0.7f, 0.5f, 1}, {0.72f, 0.58f, 0.4f, 1}, 19, 0.15f);
        });
    });
}

std::shared_ptr<const engine::Texture> DressingTextures::Rock() {
    static std::weak_ptr<const engine::Texture> t;
    return Once(t, [] {
        return Paint("rock", 128, 128, [](float u, float v) {
            // The sine runs through 12 * pi over the picture, six whole waves, so the layers meet
            // at the top and bottom edges; an odd multiple of pi would leave a seam. The wrapped
            // noise bends them by up to 0.15 of the height without breaking the tiling.
            const float strata = 0.5f + 0.5f * std::sin((v + 0.15f * Fractal(u, v, 4, 2, 23)) *
                                                        engine::math::kPi * 12.0f);
            Color c = Speckled(u, v, {0.5f, 0.48f, 0.45f, 1}, {0.36f, 0.35f, 0.34f, 1}, 21, 0.2f);
            return Shade(c, 0.85f + 0.2f * strata);
        });
    });
}

std::shared_ptr<const engine::Texture> DressingTextures::Mountains(int index) {
    static std::array<std::weak_ptr<const engine::Texture>, kMountainCount> cache;
    // Out-of-range numbers go to the nearest look, -1 to 0 and 9 to 5, before they index the cache
    // and kLooks.
    const int i = std::clamp(index, 0, kMountainCount - 1);
    struct Look {
        Color near;
        Color far;
        Color cap;
        float height;
        float roughness;
    };
    static constexpr std::array<Look, kMountainCount> kLooks = {{
        {{0.34f, 0.46f, 0.3f, 1}, {0.55f, 0.64f, 0.66f, 1}, {0, 0, 0, 0}, 0.35f, 0.25f},
        {{0.18f, 0.3f, 0.22f, 1}, {0.42f, 0.52f, 0.6f, 1}, {0.92f, 0.94f, 0.98f, 1}, 0.45f, 0.3f},
        {{0.46f, 0.46f, 0.5f, 1}, {0.62f, 0.66f, 0.74f, 1}, {0.95f, 0.96f, 1.0f, 1}, 0.7f, 0.5f},
        {{0.62f, 0.34f, 0.22f, 1}, {0.78f, 0.56f, 0.44f, 1}, {0, 0, 0, 0}, 0.45f, 0.15f},
        {{0.38f, 0.46f, 0.62f, 1}, {0.6f, 0.68f, 0.8f, 1}, {0, 0, 0, 0}, 0.5f, 0.35f},
        {{0.54f, 0.44f, 0.32f, 1}, {0.7f, 0.64f, 0.56f, 1}, {0, 0, 0, 0}, 0.55f, 0.45f},
    }};
    return Once(cache[static_cast<size_t>(i)], [i] {
        const Look& look = kLooks[static_cast<size_t>(i)];
        return Paint("mountains " + std::to_string(i), 512, 128, [&look, i](float u, float v) {
            return MountainPixel(u, v, look.near, look.far, look.cap,
                                 101u + static_cast<std::uint32_t>(i) * 7u, look.height,
                                 look.roughness);
        });
    });
}

std::shared_ptr<const engine::Texture> DressingTextures::ExtendedGround(int index) {
    // These are the same shared textures as the ground beside the road. Any index but 1 gives
    // grass, so no clamp is needed.
    return index == 1 ? Snow() : Grass();
}

std::shared_ptr<const engine::Texture> DressingTextures::TreeLine() {
    static std::weak_ptr<const engine::Texture> t;
    return Once(t, [] {
        return Paint("tree line", 512, 64, [](float u, float v) {
            const float up = 1.0f - v;
            // Crowns: bumps of a few widths, with a spire now and then.
            const float bumps = 0.55f + 0.25f * std::abs(std::sin(u * engine::math::kPi * 90.0f)) +
                                0.2f * Fractal(u, 0.5f, 32, 2, 61);
            // bumps lies between 0.55 and 1, so the lower 55 percent is solid at every u. The sine
            // makes 90 humps over the width and is back at 0 at u = 1, so the picture joins when
            // wrapped round the horizon.
            if (up > bumps) {
                return Color{0, 0, 0, 0};
            }
            return Shade({0.16f, 0.3f, 0.16f, 1}, 0.8f + 0.4f * Fractal(u, v, 64, 2, 63));
        });
    });
}

std::shared_ptr<const engine::Texture> DressingTextures::Banner(int index) {
    static std::array<std::weak_ptr<const engine::Texture>, kBannerCount> cache;
    const int i = std::clamp(index, 0, kBannerCount - 1);
    static constexpr std::array<std::array<Color, 2>, kBannerCount> kColours = {{
        {{{0.9f, 0.12f, 0.1f, 1}, {1, 1, 1, 1}}},
        {{{0.1f, 0.3f, 0.85f, 1}, {1.0f, 0.85f, 0.1f, 1}}},
        {{{0.1f, 0.1f, 0.1f, 1}, {1, 1, 1, 1}}},
        {{{0.1f, 0.6f, 0.25f, 1}, {1, 1, 1, 1}}},
        {{{1.0f, 0.5f, 0.05f, 1}, {0.15f, 0.15f, 0.2f, 1}}},
    }};
    return Once(cache[static_cast<size_t>(i)], [i] {
        const auto& c = kColours[static_cast<size_t>(i)];
        return Paint("banner " + std::to_string(i), 32, 64, [&c, i](float u, float v) {
            if (i == 2) {
                // Chequered.
                const bool odd = (static_cast<int>(u * 4.0f) + static_cast<int>(v * 8.0f)) % 2;
                return odd ? c[0] : c[1];
            }
            // Diagonal stripes with a plain band in the middle for a name.
            if (v > 0.4f && v < 0.6f) {
                return c[1];
            }
            // (u + v) * 5 runs from 0 to 10, giving ten diagonal stripes: u = 0.5 and v = 0.2 make
            // 3.5, cut to 3, which is odd and takes the full colour; even stripes take the darker
            // shade.
            return static_cast<int>((u + v) * 5.0f) % 2 ? c[0] : Shade(c[0], 0.75f);
        });
    });
}

std::shared_ptr<const engine::Texture> DressingTextures::SignBoards() {
    static std::weak_ptr<const engine::Texture> t;
    return Once(t, [] {
        static constexpr std::array<Color, 6> kBoards = {{{0.9f, 0.15f, 0.1f, 1},
                                                          {0.1f, 0.35f, 0.8f, 1},
                                                          {1.0f, 0.8f, 0.1f, 1},
                                                          {0.12f, 0.12f, 0.14f, 1},
                                                          {0.1f, 0.6f, 0.3f, 1},
                                                          {0.95f, 0.95f, 0.95f, 1}}};
        return Paint("sign boards", 192, 32, [](float u, float v) {
            const int board = std::min(5, static_cast<int>(u * 6.0f));
            const float local = u * 6.0f - static_cast<float>(board);
            const Color& c = kBoards[static_cast<size_t>(board)];
            const Color ink =
                board == 5 || board == 2 ? Color{0.1f, 0.1f, 0.15f, 1} : Color{1, 1, 1, 1};
            // A bold bar of "lettering" across the middle of each board.
            const bool letters = v > 0.35f && v < 0.65f && local > 0.12f && local < 0.88f &&
                                 static_cast<int>(local * 14.0f) % 3 != 2;
            // Lettering columns are fourteenths of a board, two inked and one left out: local =
            // 0.5 falls in column 7, 7 % 3 = 1, inked; local = 0.6 falls in column 8, 8 % 3 = 2, a
            // gap.
            return letters ? ink : c;
        });
    });
}

std::shared_ptr<const engine::Texture> DressingTextures::RampArrows() {
    static std::weak_ptr<const engine::Texture> t;
    return Once(t, [] {
        return Paint("ramp arrows", 64, 64, [](float u, float v) {
            // A chevron: yellow where v lies within a band above |u - 0.5|.
            const float band = std::fmod(v + std::abs(u - 0.5f) + 1.0f, 0.5f);
            // The bands repeat every 0.5, so two fit the picture and scrolling along v shows no
            // seam. At v = 0.5, u = 0.5 gives 0, yellow, while u = 0.8 gives 0.3, dark.
            return band < 0.22f ? Color{1.0f, 0.82f, 0.05f, 1} : Color{0.08f, 0.08f, 0.1f, 1};
        });
    });
}

}  // namespace content
