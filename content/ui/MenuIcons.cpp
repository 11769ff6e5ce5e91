/*
 * Draws menu icons as white textures whose alpha holds the shape, worked out from distance
 * formulas instead of image files. MenuIconTexture looks for a live texture and calls Draw if
 * there is none; Draw asks Distance about each pixel and turns the answer into coverage. The
 * formulas combine a few basic shapes: std::min joins them, Cut takes one from another, and
 * std::abs of a distance less a half width leaves a line along the edge. Subtracting a number from
 * a distance grows the shape by that much.
 */
#include "content/ui/MenuIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Texture.h"

namespace content {
namespace {

using engine::Vec2;

// Sharp enough for the race's big on-screen controls on a 1080-pixel-high screen.
constexpr int kIconPixels = 160;
constexpr float kPi = 3.14159265f;

// Signed distances in the icon's square from -1 to 1 (y up): negative inside a shape.
float Circle(Vec2 p, Vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// q is how far the point lies beyond the box's sides on each axis. Outside, the first term
// measures to the nearest side or corner; inside, it is 0 and the second gives the nearest side as
// a negative number. With half {0.2, 0.5} and a point 0.1 right of the centre, q is {-0.1, -0.5}
// and the result -0.1.
float Box(Vec2 p, Vec2 centre, Vec2 half) {
    const Vec2 q = glm::abs(p - centre) - half;
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}

// h is the place of the nearest point along the line, 0 at a and 1 at b; the clamp gives a widened
// segment its round ends. The two ends must differ, or the division is by zero. The result is
// never negative, so a caller has to subtract a half width to see anything.
float Segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

float Stroke(Vec2 p, const std::vector<Vec2>& points, float half_width) {
    float d = 1e9f;
    for (size_t i = 1; i < points.size(); ++i) {
        d = std::min(d, Segment(p, points[i - 1], points[i]));
    }
    return d - half_width;
}

float Polygon(Vec2 p, const std::vector<Vec2>& points) {
    float d = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last point, which brings in the closing edge.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[i];
        const Vec2 b = points[j];
        d = std::min(d, Segment(p, a, b));
        // Counts the edges crossed by a ray going right from p; an odd number means inside,
        // whichever way round the points are listed. The first test also turns away level edges,
        // so the division after it never meets b.y equal to a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

// -hole is negative only outside the hole, so the maximum is negative just where the point is in
// the shape and not in the hole.
float Cut(float shape, float hole) {
    return std::max(shape, -hole);
}

std::vector<Vec2> StarPoints() {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and turns 36 degrees a step, with tips at even steps and notches at
        // odd ones.
        const float angle = kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        const float radius = i % 2 == 0 ? 0.95f : 0.4f;
        // The shift down evens out the height: the top tip lands at 0.9 and the lowest two near
        // -0.82, instead of 0.95 and -0.77.
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle) - 0.05f);
    }
    return points;
}

float Gear(Vec2 p) {
    const float angle = std::atan2(p.y, p.x);
    // The cosine is positive in eight sectors of 22.5 degrees each, which become the teeth; the
    // gaps between them are as wide.
    const float teeth = std::cos(angle * 8.0f) > 0.0f ? 0.85f : 0.66f;
    return Cut(glm::length(p) - teeth, Circle(p, Vec2(0.0f), 0.28f));
}

// A cup on a stem and a foot, with a handle on each side.
float Trophy(Vec2 p) {
    const float cup =
        Polygon(p, {{-0.6f, 0.85f}, {0.6f, 0.85f}, {0.4f, 0.05f}, {0.0f, -0.1f}, {-0.4f, 0.05f}});
    // Folding x onto the right half makes the one handle below appear on both sides.
    const Vec2 side{std::abs(p.x), p.y};
    // The box covers x from 0.1 to 0.6, so it removes the half of the ring that faces the cup.
    const float handle = Cut(std::abs(Circle(side, {0.6f, 0.5f}, 0.25f)) - 0.07f,
                             Box(side, {0.35f, 0.5f}, {0.25f, 0.5f}));
    const float stem = Box(p, {0.0f, -0.4f}, {0.1f, 0.35f});
    const float foot = Box(p, {0.0f, -0.82f}, {0.45f, 0.1f});
    return std::min({cup, handle, stem, foot});
}

// Turns the point counter-clockwise, so a shape measured at the result appears turned clockwise by
// the same angle: 25 leans it to the right, -8 to the left.
Vec2 Turn(Vec2 p, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// A pedal's plate with the ridges a shoe grips on.
float Pedal(Vec2 p, Vec2 half, int ridges) {
    // Shrinking the box by 0.12 and growing it again rounds the corners and keeps the outer size.
    // Half sizes must therefore be above 0.12.
    float plate = Box(p, Vec2(0.0f), half - 0.12f) - 0.12f;
    for (int r = 0; r < ridges; ++r) {
        // Spaces the slots evenly, leaving the ends free: a half height of 0.62 with 3 ridges puts
        // them at -0.31, 0 and 0.31.
        const float y = -half.y + 2.0f * half.y * (static_cast<float>(r) + 1.0f) /
                                      (static_cast<float>(ridges) + 1.0f);
        plate = Cut(plate, Box(p, {0.0f, y}, {half.x - 0.2f, 0.045f}));
    }
    return plate;
}

// A rim, a hub and three spokes.
float SteeringWheel(Vec2 p) {
    const float rim = std::abs(Circle(p, Vec2(0.0f), 0.78f)) - 0.13f;
    const float hub = Circle(p, Vec2(0.0f), 0.24f);
    // The spokes end about 0.75 from the centre, within the rim's band from 0.65 to 0.91, so no
    // gap shows.
    const float spokes =
        std::min({Segment(p, {0.0f, 0.0f}, {-0.75f, 0.1f}), Segment(p, {0.0f, 0.0f}, {0.75f, 0.1f}),
                  Segment(p, {0.0f, 0.0f}, {0.0f, -0.75f})}) -
        0.1f;
    return std::min({rim, hub, spokes});
}

// Most of a circle and the head of an arrow at its end: turn the car back over.
float Recover(Vec2 p) {
    const float ring = std::abs(Circle(p, Vec2(0.0f), 0.62f)) - 0.12f;
    // The triangle opens a gap in the ring from about 18 to 45 degrees. The arrow head covers the
    // ring's end at 45 and points clockwise into the gap.
    const float arc = Cut(ring, Polygon(p, {{0.0f, 0.0f}, {1.2f, 0.4f}, {1.2f, 1.2f}}));
    const float head = Polygon(p, {{0.28f, 0.98f}, {0.95f, 0.55f}, {0.3f, 0.25f}});
    return std::min(arc, head);
}

float Camera(Vec2 p) {
    const float body = Box(p, {0.0f, -0.1f}, {0.82f, 0.55f}) - 0.06f;
    const float top = Box(p, {-0.25f, 0.52f}, {0.3f, 0.14f});
    // The order matters: the lens hole is cut from body and top together, and the smaller disc is
    // joined afterwards. Cutting last would take the disc away too.
    return std::min(Cut(std::min(body, top), Circle(p, {0.0f, -0.1f}, 0.38f)),
                    Circle(p, {0.0f, -0.1f}, 0.22f));
}

// A phone held at a slant, with the swing it makes.
float Tilt(Vec2 p) {
    // Only the phone uses the turned point; the swing is measured at p and stays level.
    const Vec2 q = Turn(p, 25.0f);
    const float phone =
        Cut(Box(q, Vec2(0.0f), {0.34f, 0.62f}) - 0.08f, Box(q, {0.0f, 0.04f}, {0.24f, 0.46f}));
    // The box reaches down to y = -0.5, so just the lower part of the ring is left.
    const float swing =
        Cut(std::abs(Circle(p, {0.0f, -0.2f}, 0.95f)) - 0.06f, Box(p, {0.0f, 0.4f}, {1.2f, 0.9f}));
    return std::min(phone, swing);
}

// A loudspeaker with the two waves of its sound.
float Voice(Vec2 p) {
    const float speaker = Polygon(p, {{-0.85f, 0.25f},
                                      {-0.45f, 0.25f},
                                      {0.0f, 0.65f},
                                      {0.0f, -0.65f},
                                      {-0.45f, -0.25f},
                                      {-0.85f, -0.25f}});
    const float right = Box(p, {0.75f, 0.0f}, {0.7f, 1.0f});
    const float waves = std::min(std::abs(Circle(p, {0.0f, 0.0f}, 0.45f)) - 0.07f,
                                 std::abs(Circle(p, {0.0f, 0.0f}, 0.78f)) - 0.07f);
    // The maximum keeps what lies in both, here the parts of the two rings right of x = 0.05.
    return std::min(speaker, std::max(waves, right));
}

// A bend to the right with the arrow the call strip shows.
float PaceNote(Vec2 p) {
    // The line ends at x = 0.4, a little inside the head that begins at 0.35, so the two join.
    const float bend = Stroke(
        p, {{-0.5f, -0.85f}, {-0.5f, 0.0f}, {-0.38f, 0.32f}, {-0.1f, 0.48f}, {0.4f, 0.5f}}, 0.14f);
    const float head = Polygon(p, {{0.35f, 0.88f}, {0.92f, 0.5f}, {0.35f, 0.12f}});
    return std::min(bend, head);
}

// A ring with a stroke across it.
float Off(Vec2 p) {
    return std::min(std::abs(Circle(p, Vec2(0.0f), 0.72f)) - 0.12f,
                    Segment(p, {-0.5f, -0.5f}, {0.5f, 0.5f}) - 0.12f);
}

float Stopwatch(Vec2 p) {
    const float face = std::abs(Circle(p, {0.0f, -0.1f}, 0.72f)) - 0.11f;
    const float crown = Box(p, {0.0f, 0.78f}, {0.16f, 0.12f});
    const float hand = Segment(p, {0.0f, -0.1f}, {0.28f, 0.3f}) - 0.08f;
    return std::min({face, crown, hand});
}

// One, two or three bars of rising height, the rest shown as outlines.
float Level(Vec2 p, int filled) {
    float d = 1e9f;
    for (int bar = 0; bar < 3; ++bar) {
        // h is half a bar's height and also lifts its centre, so the bars share a base at y =
        // -0.85: the first reaches -0.15 and the second 0.45.
        const float h = 0.35f + 0.3f * static_cast<float>(bar);
        const Vec2 centre{-0.6f + 0.6f * static_cast<float>(bar), -0.85f + h};
        const float shape = Box(p, centre, {0.2f, h});
        d = std::min(d, bar < filled ? shape : std::abs(shape) - 0.04f);
    }
    return d;
}

float Distance(MenuIcon icon, Vec2 p) {
    switch (icon) {
        case MenuIcon::ArrowLeft:
            return Stroke(p, {{0.35f, 0.75f}, {-0.4f, 0.0f}, {0.35f, -0.75f}}, 0.16f);
        case MenuIcon::ArrowRight:
            return Stroke(p, {{-0.35f, 0.75f}, {0.4f, 0.0f}, {-0.35f, -0.75f}}, 0.16f);
        case MenuIcon::Lock: {
            // The box removes the ring below its centre at y = 0.2 and leaves an arch.
            const float shackle = Cut(std::abs(Circle(p, {0.0f, 0.2f}, 0.42f)) - 0.12f,
                                      Box(p, {0.0f, -0.5f}, {1.0f, 0.7f}));
            const float body =
                Cut(Box(p, {0.0f, -0.35f}, {0.68f, 0.52f}), Circle(p, {0.0f, -0.3f}, 0.14f));
            return std::min(shackle, body);
        }
        case MenuIcon::Power:
            return Polygon(p, {{0.2f, 0.95f},
                               {-0.55f, -0.1f},
                               {-0.05f, -0.1f},
                               {-0.25f, -0.95f},
                               {0.55f, 0.15f},
                               {0.05f, 0.15f}});
        case MenuIcon::Weight: {
            const float bell =
                Polygon(p, {{-0.55f, 0.25f}, {0.55f, 0.25f}, {0.8f, -0.85f}, {-0.8f, -0.85f}});
            const float handle = std::abs(Circle(p, {0.0f, 0.5f}, 0.3f)) - 0.11f;
            return std::min(bell, handle);
        }
        case MenuIcon::Grip:
            return std::min(std::abs(Circle(p, Vec2(0.0f), 0.68f)) - 0.22f,
                            Circle(p, Vec2(0.0f), 0.2f));
        case MenuIcon::Gearbox:
            return Gear(p);
        case MenuIcon::Star:
            return Polygon(p, StarPoints());
        case MenuIcon::Coin:
            return std::min(std::abs(Circle(p, Vec2(0.0f), 0.82f)) - 0.1f,
                            Box(p, Vec2(0.0f), {0.12f, 0.45f}));
        case MenuIcon::Flag:
            return std::min(
                Box(p, {-0.7f, 0.0f}, {0.08f, 0.95f}),
                Polygon(p, {{-0.62f, 0.9f}, {0.85f, 0.75f}, {0.85f, 0.0f}, {-0.62f, 0.1f}}));
        case MenuIcon::Check:
            return Stroke(p, {{-0.65f, 0.05f}, {-0.15f, -0.5f}, {0.7f, 0.55f}}, 0.15f);
        case MenuIcon::Circle:
            return Circle(p, Vec2(0.0f), 0.9f);
        case MenuIcon::StarOutline:
            // Uses the points of the filled star, so the line runs along that star's edge, 0.07 to
            // either side.
            return std::abs(Polygon(p, StarPoints())) - 0.07f;
        case MenuIcon::Trophy:
            return Trophy(p);
        case MenuIcon::Accelerator:
            return Pedal(Turn(p, -8.0f), {0.55f, 0.95f}, 5);
        case MenuIcon::Brake:
            return Pedal(p, {0.92f, 0.62f}, 3);
        case MenuIcon::SteerLeft:
            // The 0.06 grows the triangle and rounds its corners.
            return Polygon(p, {{-0.85f, 0.0f}, {0.55f, 0.8f}, {0.55f, -0.8f}}) - 0.06f;
        case MenuIcon::SteerRight:
            return Polygon(p, {{0.85f, 0.0f}, {-0.55f, -0.8f}, {-0.55f, 0.8f}}) - 0.06f;
        case MenuIcon::SteeringWheel:
            return SteeringWheel(p);
        case MenuIcon::Pause:
            return std::min(Box(p, {-0.3f, 0.0f}, {0.14f, 0.62f}),
                            Box(p, {0.3f, 0.0f}, {0.14f, 0.62f}));
        case MenuIcon::Camera:
            return Camera(p);
        case MenuIcon::Recover:
            return Recover(p);
        case MenuIcon::Tilt:
            return Tilt(p);
        case MenuIcon::Stopwatch:
            return Stopwatch(p);
        case MenuIcon::LevelLow:
            return Level(p, 1);
        case MenuIcon::LevelMedium:
            return Level(p, 2);
        case MenuIcon::LevelHigh:
            return Level(p, 3);
        case MenuIcon::Person:
            // The shoulders are a large disc cut flat at y = -0.9.
            return std::min(
                Circle(p, {0.0f, 0.45f}, 0.33f),
                Cut(Circle(p, {0.0f, -0.75f}, 0.7f), Box(p, {0.0f, -1.3f}, {1.0f, 0.4f})));
        case MenuIcon::Chart:
            // Each centre lies its own half height above -0.85, so the bars stand on one line.
            return std::min({Box(p, {-0.55f, -0.45f}, {0.16f, 0.4f}),
                             Box(p, {0.0f, -0.2f}, {0.16f, 0.65f}),
                             Box(p, {0.55f, 0.05f}, {0.16f, 0.9f})});
        case MenuIcon::Voice:
            return Voice(p);
        case MenuIcon::PaceNote:
            return PaceNote(p);
        case MenuIcon::Off:
            return Off(p);
    }
    // A value outside the switch counts as far outside a shape at each point, which draws an empty
    // icon.
    return 1.0f;
}

std::shared_ptr<const engine::Texture> Draw(MenuIcon icon) {
    auto texture = std::make_shared<engine::Texture>(
        "MenuIcon" + std::to_string(static_cast<int>(icon)), kIconPixels, kIconPixels,
        engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    texture->SetRepeat(false);
    // One pixel's width in the icon's units, 2 / 160 = 0.0125.
    const float pixel = 2.0f / static_cast<float>(kIconPixels);
    for (int y = 0; y < kIconPixels; ++y) {
        for (int x = 0; x < kIconPixels; ++x) {
            // Samples the pixel's middle, and turns y over because rows count downwards here while
            // the shapes have y up: pixel (0, 0) is at (-0.99375, 0.99375).
            const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1.0f,
                         1.0f - (static_cast<float>(y) + 0.5f) * pixel};
            // Softens the edge over one pixel: a distance of 0 gives 0.5, half a pixel inside
            // gives 1 and half a pixel outside gives 0.
            const float coverage = std::clamp(0.5f - Distance(icon, p) / pixel, 0.0f, 1.0f);
            // Clear pixels are white as well, so only alpha changes across an edge.
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, coverage});
        }
    }
    return texture;
}

}  // namespace

std::shared_ptr<const engine::Texture> MenuIconTexture(MenuIcon icon) {
    // Takes Off for the last icon. An icon added after it would get nullptr below until this line
    // names the new last one.
    constexpr size_t kIcons = static_cast<size_t>(MenuIcon::Off) + 1;
    // Shared while a screen shows it, drawn again for the next screen once none does.
    static std::array<std::weak_ptr<const engine::Texture>, kIcons> made;
    const auto index = static_cast<size_t>(icon);
    if (index >= kIcons) {
        return nullptr;
    }
    // lock() gives an owning pointer or null in one step, so a texture found here cannot vanish
    // before it is returned.
    std::shared_ptr<const engine::Texture> texture = made[index].lock();
    if (!texture) {
        texture = Draw(icon);
        // The cache holds no ownership, so the caller must keep the returned pointer for as long
        // as it needs the texture.
        made[index] = texture;
    }
    return texture;
}

}  // namespace content
