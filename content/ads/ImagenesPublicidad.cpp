/*
 * Paints two advert pictures pixel by pixel into new textures. Shapes are predicates over
 * fractions of the picture, and the painter colours each pixel whose centre satisfies one. Nothing
 * is blended between shapes: a later one replaces what lies under it, so the order of the calls is
 * the order of the layers. Each call returns a separate texture, shared with the caller.
 */
#include "content/ads/ImagenesPublicidad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Texture.h"

namespace content {
namespace {

using engine::Color;
using engine::Texture;
using engine::Vec2;

// 16:9, the same proportion as the 1120 x 630 area where the advert page shows it, so the picture
// is not stretched.
constexpr int kAncho = 640;
constexpr int kAlto = 360;

Color Mezcla(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// Pixel coordinates as fractions of the picture, y down.
void Pintar(Texture& picture, const std::function<bool(Vec2)>& dentro, const Color& color) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            // Samples the pixel's centre: at a width of 640, x = 0 gives 0.5 / 640, about 0.0008.
            const Vec2 p{(x + 0.5f) / picture.Width(), (y + 0.5f) / picture.Height()};
            if (dentro(p)) {
                picture.SetPixel(x, y, color);
            }
        }
    }
}

void Degradado(Texture& picture, const Color& arriba, const Color& abajo) {
    for (int y = 0; y < picture.Height(); ++y) {
        // The top row is exactly the first colour; the last one, at 359 / 360, stops just short of
        // the second.
        const Color fila = Mezcla(arriba, abajo, static_cast<float>(y) / picture.Height());
        for (int x = 0; x < picture.Width(); ++x) {
            picture.SetPixel(x, y, fila);
        }
    }
}

void Oscurecer(Texture& picture, float factor) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Color c = picture.GetPixel(x, y);
            picture.SetPixel(x, y, {c.r * factor, c.g * factor, c.b * factor, 1.0f});
        }
    }
}

// Even-odd rule over a closed outline.
bool EnPoligono(const std::vector<Vec2>& puntos, Vec2 p) {
    bool dentro = false;
    // Starting j at the last point closes the outline. With no points the loop does not run and
    // the result is false.
    for (size_t i = 0, j = puntos.size() - 1; i < puntos.size(); j = i++) {
        const Vec2 a = puntos[i];
        const Vec2 b = puntos[j];
        // Counts the edges crossed to the right of p. The first test needs the ends on different
        // sides of p.y, so the division never meets a zero height. For (0.5, 0.6) in the car body
        // below, the rear edge crosses at x = 0.885 and toggles, the front one at about 0.129 does
        // not: one crossing, inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            dentro = !dentro;
        }
    }
    return dentro;
}

// The picture is wider than tall: distances are measured in picture heights.
float Distancia(Vec2 p, Vec2 centro) {
    // Scaling x by 16/9 keeps discs round: a radius of 0.115 is 41.4 pixels in both directions.
    const float aspecto = static_cast<float>(kAncho) / kAlto;
    return std::hypot((p.x - centro.x) * aspecto, p.y - centro.y);
}

// Captures by value, so the returned predicate does not depend on the caller's arguments.
auto Disco(Vec2 centro, float radio) {
    return [=](Vec2 p) { return Distancia(p, centro) <= radio; };
}

auto Rectangulo(Vec2 min, Vec2 max) {
    return [=](Vec2 p) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; };
}

// From the largest disc to the smallest, as each covers the middle of the one before.
void PintarRueda(Texture& picture, Vec2 centro) {
    Pintar(picture, Disco(centro, 0.115f), {0.08f, 0.08f, 0.08f, 1.0f});
    Pintar(picture, Disco(centro, 0.06f), {0.75f, 0.75f, 0.78f, 1.0f});
    Pintar(picture, Disco(centro, 0.02f), {0.3f, 0.3f, 0.32f, 1.0f});
}

}  // namespace

std::shared_ptr<Texture> PintarCocheBloqueado(Color carroceria, bool bloqueado) {
    auto picture = std::make_shared<Texture>("Publicidad/Coche", kAncho, kAlto);
    picture->SetRepeat(false);
    Degradado(*picture, {0.2f, 0.35f, 0.65f, 1.0f}, {0.85f, 0.6f, 0.35f, 1.0f});
    Pintar(*picture, Rectangulo({0.0f, 0.8f}, {1.0f, 1.0f}), {0.32f, 0.22f, 0.14f, 1.0f});
    // The last point repeats the first. That edge has no height and never toggles, so the outline
    // works the same without it, as the windows show.
    const std::vector<Vec2> carroceria_lateral = {{0.12f, 0.72f}, {0.13f, 0.58f}, {0.3f, 0.54f},
                                                  {0.4f, 0.4f},   {0.64f, 0.39f}, {0.74f, 0.53f},
                                                  {0.88f, 0.56f}, {0.9f, 0.72f},  {0.12f, 0.72f}};
    Pintar(
        *picture, [&](Vec2 p) { return EnPoligono(carroceria_lateral, p); }, carroceria);
    const std::vector<Vec2> ventanas = {
        {0.33f, 0.54f}, {0.42f, 0.43f}, {0.62f, 0.42f}, {0.7f, 0.54f}};
    Pintar(*picture, [&](Vec2 p) { return EnPoligono(ventanas, p); }, {0.15f, 0.2f, 0.28f, 1.0f});
    Pintar(*picture, Rectangulo({0.12f, 0.6f}, {0.9f, 0.63f}), {0.95f, 0.95f, 0.95f, 1.0f});
    // Painted after the stripe: the wheels reach up to y = 0.72 - 0.115 = 0.605 and must cover
    // part of it.
    PintarRueda(*picture, {0.27f, 0.72f});
    PintarRueda(*picture, {0.75f, 0.72f});
    if (bloqueado) {
        // Comes last so that it dims the whole picture, background included: 0.95 becomes 0.665.
        Oscurecer(*picture, 0.7f);
    }
    return picture;
}

std::shared_ptr<Texture> PintarCircuitoRallyCross() {
    auto picture = std::make_shared<Texture>("Publicidad/RallyCross", kAncho, kAlto);
    picture->SetRepeat(false);
    Degradado(*picture, {0.22f, 0.5f, 0.2f, 1.0f}, {0.16f, 0.4f, 0.15f, 1.0f});
    // A stadium-shaped loop: two straights joined by half circles, dirt on one side.
    const float aspecto = static_cast<float>(kAncho) / kAlto;
    auto distancia_al_eje = [aspecto](Vec2 p) {
        // The nearest point of the axis, which runs from x = 0.3 to 0.7 at half height. Beyond its
        // ends the distance becomes radial, which makes the half circles. (0.5, 0.22) is at 0.28,
        // on the track; (0.8, 0.5) is at about 0.18, on the infield.
        const float x = std::clamp(p.x, 0.3f, 0.7f);
        return std::hypot((p.x - x) * aspecto, p.y - 0.5f);
    };
    Pintar(*picture,
           [&](Vec2 p) {
               const float d = distancia_al_eje(p);
               return d >= 0.22f && d <= 0.34f;
           },
           {0.28f, 0.28f, 0.3f, 1.0f});
    // The same ring limited to the right side, painted over the asphalt.
    Pintar(*picture,
           [&](Vec2 p) {
               const float d = distancia_al_eje(p);
               return p.x > 0.55f && d >= 0.22f && d <= 0.34f;
           },
           {0.55f, 0.4f, 0.25f, 1.0f});
    // Spans the upper straight exactly, from 0.5 - 0.34 = 0.16 to 0.5 - 0.22 = 0.28.
    Pintar(*picture, Rectangulo({0.395f, 0.16f}, {0.405f, 0.28f}), {1.0f, 1.0f, 1.0f, 1.0f});
    const std::array<Color, 4> coches = {
        Color{0.9f, 0.1f, 0.1f, 1.0f}, Color{0.1f, 0.3f, 0.9f, 1.0f},
        Color{0.95f, 0.85f, 0.1f, 1.0f}, Color{0.95f, 0.95f, 0.95f, 1.0f}};
    for (size_t i = 0; i < coches.size(); ++i) {
        // Cars start every 0.05 and are 0.03 long, alternating between two rows inside the
        // straight.
        const float x = 0.43f + 0.05f * static_cast<float>(i);
        const float y = i % 2 == 0 ? 0.2f : 0.245f;
        Pintar(*picture, Rectangulo({x, y - 0.015f}, {x + 0.03f, y + 0.015f}), coches[i]);
    }
    return picture;
}

}  // namespace content
